#pragma once

#include "platform/core/Ref.h"

#include <string>
#include <vector>

// What a search found: the whole match first, then each group.
class RegExMatch {
public:
    explicit RegExMatch(std::vector<std::string> subExpressions) : m_subExpressions(std::move(subExpressions)) { }

    int SubExpressionCount() const { return static_cast<int>(m_subExpressions.size()); }
    // The text of the match (0) or of a group (1 and up); empty beyond them.
    std::string SubExpressionString(int index) const;

private:
    std::vector<std::string> m_subExpressions;
};

// A regular-expression search in Perl's syntax. Character classes are
// ASCII ones: \d is 0 to 9 only, so "[\D]" finds any character but those.
class RegEx {
public:
    const std::string& SearchPattern() const { return m_pattern; }
    void SetSearchPattern(std::string pattern) { m_pattern = std::move(pattern); }

    // The first match in the text; nil when there is none, or when the
    // pattern is not a valid one.
    Ref<RegExMatch> Search(const std::string& text) const;

private:
    std::string m_pattern;
};

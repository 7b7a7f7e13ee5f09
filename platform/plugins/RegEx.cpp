/*
 * Runs the stored pattern with QRegularExpression and copies the match's captures into a
 * RegExMatch, which then gives the strings by index.
 */
#include "platform/plugins/RegEx.h"

#include <QRegularExpression>
#include <QString>

std::string RegExMatch::SubExpressionString(int index) const
{
    if (index < 0 || index >= SubExpressionCount())
        return {};
    return m_subExpressions[static_cast<std::size_t>(index)];
}

Ref<RegExMatch> RegEx::Search(const std::string& text) const
{
    // The pattern is compiled anew on each search.
    const QRegularExpression expression(QString::fromStdString(m_pattern));
    if (!expression.isValid())
        return nullptr;
    const QRegularExpressionMatch match = expression.match(QString::fromStdString(text));
    if (!match.hasMatch())
        return nullptr;
    std::vector<std::string> subExpressions;
    // Captures run only up to the last group that captured something, so trailing groups that did
    // not take part are not counted.
    for (int i = 0; i <= match.lastCapturedIndex(); ++i)
        subExpressions.push_back(match.captured(i).toStdString());
    return std::make_shared<RegExMatch>(std::move(subExpressions));
}

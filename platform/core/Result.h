#pragma once

#include <string>
#include <utility>

// The outcome of an operation that can fail: success, or a failure with its
// cause in words ("cannot create /a/b: Permission denied"). Converts to true
// on success, so that callers can write `if (!item->Delete())`.
class Result {
public:
    static Result Success() { return Result(); }
    static Result Failure(std::string cause) { return Result(std::move(cause)); }

    bool ok() const { return !m_failed; }
    const std::string& cause() const { return m_cause; }
    explicit operator bool() const { return ok(); }

private:
    Result() = default;
    explicit Result(std::string cause) : m_failed(true), m_cause(std::move(cause)) { }

    bool m_failed = false;
    std::string m_cause;
};

#pragma once

#include <string>
#include <utility>
#include <variant>

// Why a step of the capture tool failed, as the tool will say it:
// "cannot write /x/y.png: Permission denied".
struct Failure {
    std::string message;
};

// The result of a step that can fail: its value, or the cause of the failure.
template <typename T>
class [[nodiscard]] Outcome {
public:
    Outcome(T value)
        : m_state(std::move(value))
    {
    }
    Outcome(Failure failure)
        : m_state(std::move(failure))
    {
    }

    bool Ok() const { return std::holds_alternative<T>(m_state); }
    T& Value() { return std::get<T>(m_state); }
    const T& Value() const { return std::get<T>(m_state); }
    const std::string& Error() const { return std::get<Failure>(m_state).message; }

private:
    std::variant<T, Failure> m_state;
};

// A step that gives nothing back but success.
struct Done { };
using Status = Outcome<Done>;

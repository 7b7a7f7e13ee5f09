#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A program started by a test, with its output kept in files. A program still
// running when the object ends is killed by its pid.
class ChildProcess {
public:
    struct Environment {
        // Variables to set for the program, over the test's own.
        std::map<std::string, std::string> set;
        // Variables to take away.
        std::vector<std::string> unset;
    };

    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const Environment& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return m_pid > 0; }
    int Pid() const { return m_pid; }
    // Whether the program is still running; collects it when it has ended.
    bool Running();
    // The exit status once the program has ended, waiting at most that long;
    // nothing when it did not end in time (it is killed then) or died of a
    // signal.
    std::optional<int> Wait(std::chrono::milliseconds patience = std::chrono::seconds(20));

    std::string Output() const;
    std::string Errors() const;

private:
    int m_pid = -1;
    std::optional<int> m_status;
    std::string m_outputFile;
    std::string m_errorFile;
};

// Runs a program to its end and gives its exit status (-1 when it did not
// end normally).
struct Finished {
    int status = -1;
    std::string output;
    std::string errors;
};
Finished RunToEnd(const std::string& program, const std::vector<std::string>& arguments,
    const ChildProcess::Environment& environment = {});

#pragma once

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

// Whether a process has ended: it is gone, or only its exit status waits
// for its parent. Its state follows the name in parentheses in
// /proc/PID/stat, which may itself hold blanks and parentheses.
inline bool ProcessEnded(pid_t pid)
{
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(file, stat))
        return true;
    const auto nameEnd = stat.rfind(')');
    return nameEnd == std::string::npos || stat.compare(nameEnd + 1, 2, " Z") == 0;
}

// Waits until the process has ended; false when it has not in that time.
inline bool WaitUntilEnded(pid_t pid, std::chrono::milliseconds patience = std::chrono::seconds(20))
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!ProcessEnded(pid)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

// Runs a command line and gives what it printed; the test fails when the
// command cannot be started.
inline std::string Output(const std::string& commandLine)
{
    struct Closer {
        void operator()(std::FILE* pipe) const { pclose(pipe); }
    };
    std::string output;
    std::unique_ptr<std::FILE, Closer> pipe(popen(commandLine.c_str(), "r"));
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << commandLine;
        return output;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        output.append(buffer, n);
    return output;
}

#pragma once

#include "platform/runtime/ClassTable.h"

#include <string>
#include <vector>

// The registered names of every window class in the class table, in the
// order of registration: the windows a test walks to cover each one the
// program has, those added later included.
inline std::vector<std::string> RegisteredWindowClasses()
{
    std::vector<std::string> windows;
    for (const std::string& name : ClassTable::RegisteredNames()) {
        if (ClassTable::Lookup(name)->base == "Window")
            windows.push_back(name);
    }
    return windows;
}

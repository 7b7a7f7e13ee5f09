#pragma once

#include <string>

// The commands as built into the bundle's libexec folder.
inline std::string CommandPath(const std::string& name)
{
    return std::string(PH_LIBEXEC_DIR) + "/" + name;
}

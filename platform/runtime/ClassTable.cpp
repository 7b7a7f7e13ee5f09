/*
 * Keeps the registry in one function-local static vector searched linearly by name, in
 * registration order; Release empties it.
 */
#include "platform/runtime/ClassTable.h"

#include <algorithm>

namespace {
std::vector<ClassInfo>& Classes()
{
    static std::vector<ClassInfo> classes;
    return classes;
}
}

namespace ClassTable {

void Register(ClassInfo info)
{
    // The first registration of a name wins; the later ClassInfo is dropped whole.
    if (Lookup(info.name))
        return;
    Classes().push_back(std::move(info));
}

const ClassInfo* Lookup(const std::string& name)
{
    auto& classes = Classes();
    auto found = std::find_if(classes.begin(), classes.end(), [&](const ClassInfo& c) { return c.name == name; });
    // The pointer lasts only until a Register that reallocates the vector, or Release.
    return found == classes.end() ? nullptr : &*found;
}

std::vector<std::string> RegisteredNames()
{
    std::vector<std::string> names;
    for (const auto& c : Classes())
        names.push_back(c.name);
    return names;
}

void Release()
{
    Classes().clear();
}

}

/*
 * Keeps a process-wide list of FileType addresses: converting a type to its name adds it once,
 * destroying it removes it, and lookups scan the list for an exact name.
 */
#include "platform/files/FileType.h"

#include <algorithm>

namespace {
std::vector<const FileType*>& Registered()
{
    static std::vector<const FileType*> registered;
    return registered;
}
}

FileType::~FileType()
{
    std::erase(Registered(), this);
}

std::string FileType::Operator_Convert()
{
    auto& registered = Registered();
    if (std::find(registered.begin(), registered.end(), this) == registered.end())
        registered.push_back(this);
    return Name;
}

const FileType* FindRegisteredFileType(const std::string& name)
{
    for (const FileType* type : Registered()) {
        if (type->Name == name)
            return type;
    }
    return nullptr;
}

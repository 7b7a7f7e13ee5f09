#pragma once

#include <string>
#include <vector>

// A declared file type. Converting it to its name registers it with the
// framework, once; destroying it withdraws the registration.
class FileType {
public:
    FileType() = default;
    ~FileType();
    FileType(const FileType&) = delete;
    FileType& operator=(const FileType&) = delete;

    std::string Name;
    // Extensions with their dots, separated by ";": ".jpg;.jpeg".
    std::string Extensions;
    // Four-character type and creator codes.
    std::string MacType;
    std::string MacCreator;

    // Registers the type and gives its name.
    std::string Operator_Convert();
};

// The registered file type of that name, nullptr when none.
const FileType* FindRegisteredFileType(const std::string& name);

/*
 * Creates the two declared file types at start-up and destroys them at release. Declare replaces
 * the global, fills its fields and only then calls Operator_Convert.
 */
#include "app/FileTypes.h"

namespace FileTypes {

std::unique_ptr<FileType> pText;
std::unique_ptr<FileType> pImageJpeg;

namespace {
void Declare(std::unique_ptr<FileType>& global, const char* name, const char* extensions, const char* macType,
             const char* macCreator)
{
    global = std::make_unique<FileType>();
    global->Name = name;
    global->Extensions = extensions;
    global->MacType = macType;
    global->MacCreator = macCreator;
    global->Operator_Convert();
}
}

void Initialize()
{
    // Extensions is one semicolon-separated text; the text type gets an empty one.
    Declare(pText, "text", "", "TEXT", "R*ch");
    Declare(pImageJpeg, "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw");
}

void Release()
{
    pText.reset();
    pImageJpeg.reset();
}

}

#pragma once

#include "platform/files/FileType.h"

#include <memory>

// The file types that the system declares: registered at start-up, withdrawn
// when finalize releases them.
namespace FileTypes {
extern std::unique_ptr<FileType> pText;
extern std::unique_ptr<FileType> pImageJpeg;

void Initialize();
void Release();
}

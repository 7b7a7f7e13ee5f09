#pragma once

#include <string>

// A modal message box with the text as it stands and one OK button; returns
// when the user has dismissed it.
void MsgBox(const std::string& text);

// Opens a web address in the user's browser and returns at once.
void ShowURL(const std::string& url);

#include "platform/dialogs/Dialogs.h"

#include "platform/runtime/Runtime.h"

void MsgBox(const std::string& text)
{
    RuntimeBackend().Dialogs().MsgBox(text);
}

void ShowURL(const std::string& url)
{
    RuntimeBackend().Dialogs().ShowURL(url);
}

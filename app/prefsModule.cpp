/*
 * Saves and loads seven settings of the application object as seven lines of one text file in the
 * preferences folder. The order is fixed: fileName, destFolder, fileType, suffix, saveAs,
 * currentDelayTime, dontShowAd. getPrefs must read the lines in exactly the order savePrefs writes
 * them.
 */
#include "app/prefsModule.h"

#include "app/App.h"
#include "platform/core/Text.h"
#include "platform/files/FolderItem.h"
#include "platform/files/TextStreams.h"

#include <string>


namespace prefsModule {

namespace {

// A setting is one line of the file: line breaks in it (a name pasted into a
// one-line field) would shift every line after it.
std::string OneLine(std::string text)
{
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    return text;
}

const char* Flag(bool value)
{
    return value ? "true" : "false";
}

Ref<FolderItem> PrefsFile()
{
    auto folder = PreferencesFolder();
    return folder ? folder->Child(FileName) : nullptr;
}

}

void savePrefs()
{
    auto file = PrefsFile();
    if (!file)
        return;
    auto out = file->CreateTextFile();
    if (!out)
        return;
    out->WriteLine(OneLine(App()->fileName));
    out->WriteLine(OneLine(App()->destFolder));
    out->WriteLine(OneLine(App()->fileType));
    out->WriteLine(Flag(App()->suffix));
    // saveAs passes through Flag, so only "true" or "false" reaches the file, whatever text the
    // field held.
    out->WriteLine(Flag(SameText(App()->saveAs, "true")));
    out->WriteLine(OneLine(App()->currentDelayTime));
    out->WriteLine(OneLine(App()->dontShowAd));
    out->Close();
}

void getPrefs()
{
    auto file = PrefsFile();
    if (!file || !file->Exists())
        return;
    auto in = file->OpenAsTextFile();
    if (!in)
        return;
    // Values read back are stored as they stand, with no checks.
    App()->fileName = in->ReadLine();
    App()->destFolder = in->ReadLine();
    App()->fileType = in->ReadLine();
    // suffix becomes true only when the line matches "true" by SameText; any other text gives
    // false.
    App()->suffix = SameText(in->ReadLine(), "true");
    App()->saveAs = in->ReadLine();
    App()->currentDelayTime = in->ReadLine();
    App()->dontShowAd = in->ReadLine();
    // An empty seventh line restores the default "false".
    if (App()->dontShowAd.empty())
        App()->dontShowAd = "false";
    in->Close();
}

}

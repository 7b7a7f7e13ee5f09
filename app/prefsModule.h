#pragma once

// The preferences file: seven lines in the user's Preferences folder holding
// seven of the settings (all but Num). Neither routine reports anything: a
// file that cannot be made or read changes nothing.
namespace prefsModule {

constexpr const char* FileName = "com.brindlecrest.pixelharvester.prefs";

// Writes the settings, replacing the file as a whole.
void savePrefs();
// Brings the file's values into the settings, when the file exists.
void getPrefs();

}

#pragma once

#include <string>

// The capture that the caption editor shows, as the capture pipeline left
// it. The editor saves to this capture whatever happens meanwhile: later
// captures advance the capture number, and the preferences window may change
// the format or the save-as setting while the editor is open.
struct BoundCapture {
    enum Branch {
        // Filed into a folder: Save writes the captioned picture over it.
        Filed,
        // Waiting on the Desktop: Save asks for a place in the save dialog,
        // writes there and then removes the Desktop capture.
        OnDesktop,
    };

    Branch branch = Filed;
    // The capture file name, with the number that the capture really took.
    std::string name;
    // The format token that the capture was filed under.
    std::string fileType;
    // Where a filed capture lies: the folder's absolute path text, ending
    // with "/". Empty for a capture on the Desktop.
    std::string folder;
};

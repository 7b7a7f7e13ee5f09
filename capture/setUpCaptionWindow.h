#pragma once

#include "caption/BoundCapture.h"
#include "platform/core/Ref.h"

class Picture;

// Shows the caption editor for a fresh capture: sizes the editor and its
// controls to the picture, gives its canvas a 32-bit copy of the picture as
// its backdrop, and binds the editor to the capture, as the pipeline left
// it. An editor that would not fit the screen's available area is fitted to
// the part of the picture that leaves it room there, from the picture's
// top-left corner; its backdrop is still the whole picture, which Save
// stamps and writes. The picture is never nil.
void setUpCaptionWindow(const Ref<Picture>& picture, const BoundCapture& capture);

#pragma once

#include "platform/core/Ref.h"

class Picture;

// Shows the caption editor for a fresh capture: sizes the editor and its
// controls to the picture and gives its canvas a 32-bit copy of the picture
// as its backdrop. The picture is never nil.
void setUpCaptionWindow(const Ref<Picture>& picture);

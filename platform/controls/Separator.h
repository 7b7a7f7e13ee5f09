#pragma once

#include "platform/controls/Control.h"

// A line across its bounds, horizontal when wider than high; no events.
class Separator : public RectControl {
public:
    const char* ClassName() const override { return "Separator"; }
};

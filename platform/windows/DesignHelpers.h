#pragma once

#include "platform/controls/Canvas.h"
#include "platform/windows/Design.h"

#include <functional>
#include <string>

// Pieces that designs share, so that a control's row names only what is its
// own.

inline PropertyList Bounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    return {{"Left", left}, {"Top", top}, {"Width", width}, {"Height", height}};
}

// The desktop's interface font at a size in pixels (0: its default size),
// plain.
inline PropertyList SystemFont(std::int32_t size)
{
    return {{"TextFont", "System"}, {"TextSize", size}, {"Bold", false}, {"Italic", false}, {"Underline", false}};
}

// A control that keeps its place and size when its window is resized.
inline const PropertyList Unlocked = {
    {"LockLeft", false}, {"LockTop", false}, {"LockRight", false}, {"LockBottom", false}};

// What the designs of ordinary document windows have in common: the default
// size limits and placement, the standard background, visible with the menu
// bar.
inline const PropertyList DocumentWindow = {
    {"MinWidth", 64}, {"MinHeight", 64}, {"MaxWidth", 32000}, {"MaxHeight", 32000},
    {"Frame", 0},     {"Placement", 0},  {"HasBackColor", false},
    {"Visible", true}, {"MenuBarVisible", true}, {"FullScreen", false},
};

// For CreateControlsFrom: gives the canvas of that name the picture that
// `picture` returns (nil included) as its Backdrop before its design is
// applied. No design holds a picture, so the backdrop stays.
inline std::function<void(Control&)> BackdropBeforeDesign(std::string canvas, Ref<Picture> (*picture)())
{
    return [canvas = std::move(canvas), picture](Control& control) {
        if (control.Name() == canvas)
            dynamic_cast<Canvas&>(control).SetBackdrop(picture());
    };
}

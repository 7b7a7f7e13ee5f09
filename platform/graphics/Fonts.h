#pragma once

// How the framework's font names and sizes become fonts; shared by drawing
// and by the backends. Needs a running Qt GUI application.

#include <QFont>

#include <cstdint>
#include <string>

// "System" is the desktop's interface font; another name is a family looked
// up through fontconfig ("Helvetica" finds its metric twin). Sizes count
// pixels; 0 is the default size.
QFont ResolveFont(const std::string& name, std::int32_t pixelSize, bool bold = false, bool italic = false,
                  bool underline = false);

constexpr std::int32_t DefaultTextSize = 12;

// The font that drawing into pictures uses for a font name. "Helvetica" is
// Nimbus Sans, the URW base font with Helvetica's metrics, loaded from its
// own file so that no alias or preference of the user's font settings can
// put another face in its place; without that file it is looked up like any
// other name, as ResolveFont does. Glyphs are positioned unhinted.
QFont PictureFont(const std::string& name, std::int32_t pixelSize, bool bold = false);

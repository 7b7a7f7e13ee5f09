#pragma once

// How the framework's font names and sizes become fonts; shared by drawing
// and by the backends. Needs a running Qt GUI application.

#include <QFont>

#include <cstdint>
#include <string>

// "System" is the face the windows were designed for, Nimbus Sans with
// Helvetica's metrics; another name is a family looked up through
// fontconfig ("Helvetica" finds its metric twin). Sizes count pixels; 0 is
// the default size.
QFont ResolveFont(const std::string& name, std::int32_t pixelSize, bool bold = false, bool italic = false,
                  bool underline = false);

constexpr std::int32_t DefaultTextSize = 12;

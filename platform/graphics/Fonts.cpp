#include "platform/graphics/Fonts.h"

namespace {

// The windows were designed for a narrow interface face with Helvetica's
// metrics; Nimbus Sans (fonts-urw-base35) has them, so designed texts fit
// their designed boxes whatever the desktop's own font is.
constexpr const char* SystemFamily = "Nimbus Sans";

}

QFont ResolveFont(const std::string& name, std::int32_t pixelSize, bool bold, bool italic, bool underline)
{
    QFont font = name == "System" ? QFont(SystemFamily)
                                  : QFont(QString::fromStdString(name));
    font.setPixelSize(pixelSize > 0 ? pixelSize : DefaultTextSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

#include "platform/graphics/Fonts.h"

#include <QFontDatabase>

QFont ResolveFont(const std::string& name, std::int32_t pixelSize, bool bold, bool italic, bool underline)
{
    QFont font = name == "System" ? QFontDatabase::systemFont(QFontDatabase::GeneralFont)
                                  : QFont(QString::fromStdString(name));
    font.setPixelSize(pixelSize > 0 ? pixelSize : DefaultTextSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}

#include "platform/graphics/Fonts.h"

#include <QFontDatabase>
#include <QStringList>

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

namespace {

// Nimbus Sans, from the URW base fonts that the set-up installs.
constexpr const char* HelveticaRegular = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
constexpr const char* HelveticaBold = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf";

// The family under which Qt knows the Helvetica face loaded from its files;
// empty when the regular face could not be loaded.
const QString& HelveticaFamily()
{
    static const QString family = [] {
        const int regular = QFontDatabase::addApplicationFont(QString::fromUtf8(HelveticaRegular));
        if (regular < 0)
            return QString();
        QFontDatabase::addApplicationFont(QString::fromUtf8(HelveticaBold));
        return QFontDatabase::applicationFontFamilies(regular).value(0);
    }();
    return family;
}

}

QFont PictureFont(const std::string& name, std::int32_t pixelSize, bool bold)
{
    QFont font = ResolveFont(name, pixelSize, bold);
    if (name == "Helvetica" && !HelveticaFamily().isEmpty())
        font.setFamilies({HelveticaFamily()});
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

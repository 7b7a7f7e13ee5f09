#include "tests/support/HeadlessTest.h"
#include "tests/support/TempFolder.h"

#include "platform/graphics/Fonts.h"

#include <QImage>
#include <QRawFont>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

using PictureFontTest = HeadlessTest;

namespace {

// The font settings of a user who would rather not see the face: another
// family bound to the name, no antialiasing, full hinting, subpixel order,
// synthetic emboldening, and the face's own folder refused.
const char* const HostileFontSettings = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="pattern">
    <test name="family"><string>Helvetica</string></test>
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>false</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintfull</const></edit>
    <edit name="rgba" mode="assign"><const>rgb</const></edit>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
    <edit name="embolden" mode="assign"><bool>true</bool></edit>
  </match>
  <selectfont><rejectfont><glob>/usr/share/fonts/opentype/urw-base35/*</glob></rejectfont></selectfont>
</fontconfig>
)";

// Draws the text in a process of its own, with the font settings file given
// (none: the machine's own), and returns the PNG it wrote.
std::string DrawnElsewhere(const std::string& text, const std::string& fontSettings)
{
    static int drawings = 0;
    const fs::path out = fs::path(std::getenv("HOME")) / ("drawn-" + std::to_string(++drawings) + ".png");
    std::string command;
    if (!fontSettings.empty())
        command = "FONTCONFIG_FILE='" + fontSettings + "' ";
    command += "'" PH_DRAW_TEXT "' '" + out.string() + "' '" + text + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return ReadFile(out);
}

}

TEST_F(PictureFontTest, HelveticaIsNimbusSansLoadedFromItsOwnFile)
{
    const struct {
        bool bold;
        const char* file;
    } cases[] = {
        {false, "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf"},
        {true, "/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf"},
    };
    for (const auto& c : cases) {
        const QRawFont drawn = QRawFont::fromFont(PictureFont("Helvetica", 12, c.bold));
        const QRawFont face(QString::fromUtf8(c.file), 12);
        ASSERT_TRUE(face.isValid()) << c.file;
        EXPECT_EQ(drawn.familyName(), "Nimbus Sans");
        // The font header holds the file's own checksum and dates.
        EXPECT_EQ(drawn.fontTable("head"), face.fontTable("head")) << c.file;
    }
}

TEST_F(PictureFontTest, HelveticaLandsOnTheSamePixelsWhateverTheFontSettings)
{
    const fs::path settings = fs::path(std::getenv("HOME")) / "fonts.conf";
    WriteFile(settings, HostileFontSettings);
    const std::string text = "Harbour at dusk, 1987";
    const std::string own = DrawnElsewhere(text, "");
    const std::string hostile = DrawnElsewhere(text, settings.string());
    ASSERT_FALSE(own.empty());
    EXPECT_TRUE(own == hostile) << "the font settings changed the drawing";

    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(own.data()), static_cast<int>(own.size())));
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    EXPECT_GT(dark, 50) << "the text was drawn";
}

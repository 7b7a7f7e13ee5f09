#pragma once

#include "platform/core/Color.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <string>

class Picture;

// Drawing into a picture. Colour, font and size stay set from one call to
// the next. Lines and rectangles are pixel-exact and not antialiased: a
// line from (0, y) to (W, y) covers row y from x 0 to W - 1 of a picture W
// wide. Text is antialiased, the same on every machine for a face that is
// loaded from its own file ("Helvetica"); sizes count pixels.
class Graphics {
public:
    explicit Graphics(std::weak_ptr<Picture> target);

    static constexpr std::int32_t WholeSource = -10000;

    Color ForeColor() const { return m_foreColor; }
    void SetForeColor(Color c) { m_foreColor = c; }
    // "System" is the desktop's interface font; "Helvetica" is the face of
    // its metrics that the set-up installs; other names are looked up among
    // the installed fonts.
    const std::string& TextFont() const { return m_textFont; }
    void SetTextFont(std::string font) { m_textFont = std::move(font); }
    // Pixels; 0 is the default size of 12.
    std::int32_t TextSize() const { return m_textSize; }
    void SetTextSize(std::int32_t size) { m_textSize = size; }
    bool Bold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }

    std::int32_t Width() const;
    std::int32_t Height() const;

    void FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
    // The text stands on row y, its baseline: letters end in the row above
    // it, descenders reach into it and below. A wrap width of 0 draws one line
    // however long; a positive one breaks lines at blanks within that width,
    // or, with condense, shortens the one line to fit with an ellipsis.
    void DrawString(const std::string& text, std::int32_t x, std::int32_t y, std::int32_t wrapWidth = 0,
                    bool condense = false);
    // Draws the source part of a picture into the destination rectangle.
    // WholeSource for a size means the source's whole width or height, so
    // the defaults draw the whole picture unscaled.
    void DrawPicture(const Ref<Picture>& picture, std::int32_t x, std::int32_t y,
                     std::int32_t width = WholeSource, std::int32_t height = WholeSource,
                     std::int32_t sourceX = 0, std::int32_t sourceY = 0,
                     std::int32_t sourceWidth = WholeSource, std::int32_t sourceHeight = WholeSource);
    // Makes every pixel transparent (a canvas's surface before each Paint).
    void ClearToTransparent();

private:
    std::weak_ptr<Picture> m_target;
    Color m_foreColor;
    std::string m_textFont = "System";
    std::int32_t m_textSize = 0;
    bool m_bold = false;
};

/*
 * Carries out Graphics drawing calls on the image of the picture it targets. Each call locks the
 * weak reference and does nothing when the picture is gone, then opens a QPainter of its own that
 * ends with the call, so render hints never carry over from one call to the next. Text is gathered
 * into one QPainterPath of glyph outlines and filled in a single step.
 */
#include "platform/graphics/Graphics.h"

#include "platform/graphics/Fonts.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PictureImage.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

namespace {
QColor ToQColor(Color c)
{
    return QColor(c.Red(), c.Green(), c.Blue());
}

// Word-wraps a text into lines no wider than the width; a word wider than
// the width stands on a line of its own.
QStringList WrapLines(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList lines;
    QString line;
    // Splits on single spaces, so two spaces in a row give an empty word. Example: for "a bb ccc",
    // where only "a bb" fits, the lines are "a bb" and "ccc"; the first word of a line is always
    // taken whole, however wide it is.
    for (const QString& word : text.split(' ')) {
        const QString candidate = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
            lines << line;
            line = word;
        } else {
            line = candidate;
        }
    }
    // The last line is always added, so an empty text gives one empty line.
    lines << line;
    return lines;
}
}

Graphics::Graphics(std::weak_ptr<Picture> target) : m_target(std::move(target)) { }

std::int32_t Graphics::Width() const
{
    auto picture = m_target.lock();
    return picture ? picture->Width() : 0;
}

std::int32_t Graphics::Height() const
{
    auto picture = m_target.lock();
    return picture ? picture->Height() : 0;
}

void Graphics::FillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height)
{
    auto picture = m_target.lock();
    if (!picture || width <= 0 || height <= 0)
        return;
    QPainter painter(&picture->Image().image);
    painter.fillRect(QRect(x, y, width, height), ToQColor(m_foreColor));
}

void Graphics::DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    auto picture = m_target.lock();
    if (!picture)
        return;
    QPainter painter(&picture->Image().image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ToQColor(m_foreColor), 1));
    painter.drawLine(x1, y1, x2, y2);
}

void Graphics::DrawString(const std::string& text, std::int32_t x, std::int32_t y, std::int32_t wrapWidth,
                          bool condense)
{
    auto picture = m_target.lock();
    if (!picture)
        return;
    const QFont font = PictureFont(m_textFont, m_textSize, m_bold);
    const QFontMetrics metrics(font);
    const QString qtext = QString::fromStdString(text);
    // Text goes in as the outlines of its glyphs, filled with antialiasing:
    // unlike glyphs rasterised by the font engine, they come out the same
    // whatever hinting, antialiasing or subpixel order the user's font
    // settings ask for.
    QPainterPath outlines;
    if (wrapWidth <= 0) {
        outlines.addText(QPointF(x, y), font, qtext);
    } else if (condense) {
        // elidedText adds the ellipsis only when the whole text would be wider than the wrap
        // width; a text that fits is drawn as it is.
        outlines.addText(QPointF(x, y), font, metrics.elidedText(qtext, Qt::ElideRight, wrapWidth));
    } else {
        int baseline = y;
        for (const QString& line : WrapLines(qtext, metrics, wrapWidth)) {
            outlines.addText(QPointF(x, baseline), font, line);
            baseline += metrics.lineSpacing();
        }
    }
    QPainter painter(&picture->Image().image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(outlines, ToQColor(m_foreColor));
}

void Graphics::DrawPicture(const Ref<Picture>& source, std::int32_t x, std::int32_t y, std::int32_t width,
                           std::int32_t height, std::int32_t sourceX, std::int32_t sourceY,
                           std::int32_t sourceWidth, std::int32_t sourceHeight)
{
    auto picture = m_target.lock();
    if (!picture || !source)
        return;
    // Source sizes are resolved before destination sizes, so that a default destination size takes
    // the resolved source size. Example: a 40×30 source with only width 80 given is drawn from its
    // whole 40×30 area into 80×30, stretched sideways.
    if (sourceWidth == WholeSource)
        sourceWidth = source->Width();
    if (sourceHeight == WholeSource)
        sourceHeight = source->Height();
    if (width == WholeSource)
        width = sourceWidth;
    if (height == WholeSource)
        height = sourceHeight;
    QPainter painter(&picture->Image().image);
    painter.drawImage(QRect(x, y, width, height), source->Image().image,
                      QRect(sourceX, sourceY, sourceWidth, sourceHeight));
}

void Graphics::ClearToTransparent()
{
    if (auto picture = m_target.lock())
        picture->Image().image.fill(Qt::transparent);
}

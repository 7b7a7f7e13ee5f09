// Every window that the program registers, built through its accessor on the
// real X display, in the fonts that Qt really uses there: each designed
// one-line text fits its control, no label draws its letters where another
// control stands, and a label beside a check box or radio button stands on
// that control's caption line.

#include "tests/qt/QtTestSupport.h"
#include "tests/qt/TextArea.h"
#include "tests/support/PrefsFile.h"
#include "tests/support/WindowClasses.h"

#include "app/Startup.h"
#include "platform/controls/ButtonControl.h"
#include "platform/controls/StaticText.h"
#include "platform/qt/QtBackend.h"
#include "platform/runtime/Runtime.h"
#include "platform/windows/Window.h"

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// A control's designed one-line text as it stands: a button's caption, or
// a label's text when the label keeps to one line.
std::optional<std::string> OneLineText(const Control& control)
{
    if (auto* button = dynamic_cast<const ButtonControl*>(&control))
        return button->Caption();
    if (auto* label = dynamic_cast<const StaticText*>(&control)) {
        if (label->Multiline())
            return std::nullopt;
        std::string text = label->Text();
        std::replace(text.begin(), text.end(), '\r', ' ');
        return text;
    }
    return std::nullopt;
}

// The last row of the area that holds a dark pixel: the baseline of a text
// without descenders.
std::optional<int> LastInkRow(const QImage& image, const QRect& area)
{
    for (int y = area.bottom(); y >= area.top(); --y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return y;
        }
    }
    return std::nullopt;
}

// What a widget paints by itself, without its background and its
// children, on a transparent picture of its size: a label's letters.
QImage OwnPaint(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The bounds of the painted pixels of a widget's own picture that fall
// within an area of its parent; empty when none does.
QRect PaintWithin(const QImage& painted, const QPoint& origin, const QRect& area)
{
    QRect found;
    const QRect overlap = area.translated(-origin).intersected(painted.rect());
    for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
        for (int x = overlap.left(); x <= overlap.right(); ++x) {
            if (qAlpha(painted.pixel(x, y)) > 0)
                found |= QRect(x, y, 1, 1);
        }
    }
    return found.translated(origin);
}

std::string Describe(const QRect& rect)
{
    return "x " + std::to_string(rect.left()) + "-" + std::to_string(rect.right()) + ", y "
           + std::to_string(rect.top()) + "-" + std::to_string(rect.bottom());
}

}

// gtest owns its environments.
const testing::Environment* const RealDisplay = testing::AddGlobalTestEnvironment(new QApplicationEnvironment);

namespace {

class TextFitDisplayTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        RuntimeInit(std::make_unique<QtBackend>());
        initialize();
        // Settings that give the capture window's delay label a delay and
        // open the promotion window.
        WritePrefs("screen\n" + std::string(std::getenv("HOME")) + "/Desktop/\nJPG\ntrue\nfalse\n5\nfalse\n");
        InitFileTypes();
        NewAppInstance();
        for (const std::string& name : RegisteredWindowClasses()) {
            const WindowAccessor accessor = WindowAccessorFor(name);
            ASSERT_TRUE(accessor) << name << " has no accessor";
            windows.push_back(accessor());
        }
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        if (IsSkipped())
            return;
        windows.clear();
        finalize();
        RuntimeExit();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<Ref<Window>> windows;
};

}

TEST_F(TextFitDisplayTest, EveryOneLineTextOfEveryWindowFitsItsControl)
{
    int measured = 0;
    for (const Ref<Window>& window : windows) {
        for (const Ref<Control>& control : window->Controls()) {
            const auto text = OneLineText(*control);
            if (!text || text->empty())
                continue;
            const std::string where = window->RegisteredName() + " " + control->Name();
            QWidget* widget = WidgetOf(*window, control->Name());
            if (static_cast<const TextControl&>(*control).TextFont() == "System") {
                EXPECT_TRUE(QFontInfo(widget->font()).family().startsWith("Nimbus Sans"))
                    << where << " shows in " << QFontInfo(widget->font()).family().toStdString();
            }
            const int needed = widget->fontMetrics().horizontalAdvance(QString::fromStdString(*text));
            const int room = TextArea(*widget).width();
            EXPECT_LE(needed, room) << where << ": \"" << *text << "\" takes " << needed << " pixels, its control gives "
                                    << room;
            ++measured;
        }
    }
    EXPECT_GE(measured, 10) << "the capture window alone has ten texts";
}

// A label's box may lie over another control on purpose, as a gap of blanks
// in its text that leaves room for a field; its letters never may, whether
// the label lies over the control or under it.
TEST_F(TextFitDisplayTest, NoLabelDrawsItsTextWithinAnotherControl)
{
    int labels = 0;
    for (const Ref<Window>& window : windows) {
        for (const Ref<Control>& control : window->Controls()) {
            auto label = std::dynamic_pointer_cast<StaticText>(control);
            if (!label || !label->Visible() || label->Text().empty())
                continue;
            const std::string where = window->RegisteredName() + " " + label->Name();
            QWidget* labelWidget = WidgetOf(*window, label->Name());
            const QImage letters = OwnPaint(*labelWidget);
            ASSERT_FALSE(PaintWithin(letters, labelWidget->pos(), labelWidget->geometry()).isEmpty())
                << where << " draws no text";
            for (const Ref<Control>& other : window->Controls()) {
                auto placed = std::dynamic_pointer_cast<RectControl>(other);
                if (!placed || placed == control || !placed->Visible())
                    continue;
                const QRect area(placed->Left(), placed->Top(), placed->Width(), placed->Height());
                const QRect within = PaintWithin(letters, labelWidget->pos(), area);
                EXPECT_TRUE(within.isEmpty()) << where << " draws its text at content " << Describe(within)
                                              << ", within " << placed->Name() << " at " << Describe(area);
            }
            ++labels;
        }
    }
    EXPECT_GE(labels, 8) << "the capture, preferences, about and promotion windows have labels";
}

TEST_F(TextFitDisplayTest, EveryMultiLineLabelHoldsItsWrappedLines)
{
    int measured = 0;
    for (const Ref<Window>& window : windows) {
        for (const Ref<Control>& control : window->Controls()) {
            auto label = std::dynamic_pointer_cast<StaticText>(control);
            if (!label || !label->Multiline() || label->Text().empty())
                continue;
            QWidget* widget = WidgetOf(*window, label->Name());
            const int needed = widget->heightForWidth(widget->width());
            EXPECT_LE(needed, widget->height()) << window->RegisteredName() << " " << label->Name() << ": its lines take "
                                                << needed << " pixels of height, its box gives " << widget->height();
            ++measured;
        }
    }
    EXPECT_GE(measured, 4) << "the about and promotion windows have multi-line texts";
}

TEST_F(TextFitDisplayTest, ALabelBesideACheckBoxOrRadioButtonStandsOnItsCaptionLine)
{
    int pairs = 0;
    for (const Ref<Window>& window : windows) {
        for (const Ref<Control>& control : window->Controls()) {
            auto label = std::dynamic_pointer_cast<StaticText>(control);
            const ButtonControl* beside = label ? label->CaptionBeside() : nullptr;
            if (!beside)
                continue;
            const std::string where = window->RegisteredName() + " " + label->Name() + " beside " + beside->Name();
            // The same letters, without descenders, in both: their baselines
            // show whether they stand on one line.
            auto button = window->ControlNamed<ButtonControl>(beside->Name());
            label->SetText("HH");
            button->SetCaption("HH");
            QWidget* labelWidget = WidgetOf(*window, label->Name());
            QWidget* buttonWidget = WidgetOf(*window, button->Name());
            QWidget* content = labelWidget->parentWidget();
            const QImage shot = content->grab().toImage();
            const auto labelLine =
                LastInkRow(shot, TextArea(*labelWidget).translated(labelWidget->pos()));
            const auto buttonLine =
                LastInkRow(shot, TextArea(*buttonWidget).translated(buttonWidget->pos()));
            ASSERT_TRUE(labelLine && buttonLine) << where << ": no text drawn";
            EXPECT_EQ(*labelLine, *buttonLine) << where;
            ++pairs;
        }
    }
    EXPECT_GE(pairs, 1) << "the capture window's delay stands beside its check box";
}

// Every window that the program registers, built through its accessor on the
// real X display, in the fonts that Qt really uses there: each designed
// one-line text fits its control, and a label beside a check box or radio
// button stands on that control's caption line.

#include "tests/qt/QtTestSupport.h"
#include "tests/support/PrefsFile.h"
#include "tests/support/WindowClasses.h"

#include "app/Startup.h"
#include "platform/controls/ButtonControl.h"
#include "platform/controls/StaticText.h"
#include "platform/qt/QtBackend.h"
#include "platform/runtime/Runtime.h"
#include "platform/windows/Window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// Where a control's widget draws its one line of text, in the widget's own
// coordinates, as its style lays it out: beside the indicator of a check
// box or radio button, within the frame of a button, within a label's
// margins.
QRect TextArea(QWidget& widget)
{
    QStyle& style = *widget.style();
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        if (qobject_cast<QCheckBox*>(button))
            return style.subElementRect(QStyle::SE_CheckBoxContents, &option, button);
        if (qobject_cast<QRadioButton*>(button))
            return style.subElementRect(QStyle::SE_RadioButtonContents, &option, button);
        if (qobject_cast<QPushButton*>(button))
            return style.subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int frame = style.pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        return button->rect().adjusted(frame, frame, -frame, -frame);
    }
    return widget.contentsRect();
}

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

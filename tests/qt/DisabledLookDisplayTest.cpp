// Every kind of control on the real X display, read back from the screen:
// disabled, it looks disabled as the desktop's style shows it, also where
// its design gives it colours of its own; enabled again, it looks as
// designed again.

#include "tests/qt/QtShowcaseTest.h"
#include "tests/qt/TextArea.h"
#include "tests/support/Pixels.h"

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// gtest owns its environments.
const testing::Environment* const RealDisplay = testing::AddGlobalTestEnvironment(new QApplicationEnvironment);

namespace {

// What the screen shows of an area of a widget.
QImage OnScreen(QWidget& widget, const QRect& area)
{
    const QPoint origin = widget.mapToGlobal(area.topLeft());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, origin.x(), origin.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Whether the screen shows the widget as it paints itself now.
bool ScreenShows(QWidget& widget)
{
    const QImage painted = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    return OnScreen(widget, widget.rect()) == painted;
}

// The grey level of the darkest pixel that the screen shows in an area of
// a widget, once the screen shows the widget as it paints itself now.
int DarkestShown(QWidget& widget, const QRect& area)
{
    EXPECT_TRUE(WaitFor([&] { return ScreenShows(widget); })) << widget.objectName().toStdString()
                                                               << " never reached the screen";
    return DarkestGrey(OnScreen(widget, area));
}

class DisabledLookDisplayTest : public QtShowcaseTest {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display";
        QtShowcaseTest::SetUp();
        // Texts and a picture in the darkest colours the designs use.
        window->field()->SetText("Hamburg");
        auto backdrop = NewPicture(window->Canvas1()->Width(), window->Canvas1()->Height(), 32);
        backdrop->Graphics()->SetForeColor(RGB(0, 0, 0));
        backdrop->Graphics()->FillRect(0, 0, backdrop->Width(), backdrop->Height());
        window->Canvas1()->SetBackdrop(backdrop);
        ASSERT_TRUE(WaitFor([&] { return FrameOf(*window)->isVisible(); }));
    }

    void TearDown() override
    {
        if (!IsSkipped())
            QtShowcaseTest::TearDown();
    }
};

}

TEST_F(DisabledLookDisplayTest, EveryKindOfControlLooksLighterDisabledAndAsDesignedEnabledAgain)
{
    // The field and the label carry designed colours; the others take the
    // style's. The canvas shows a black backdrop.
    for (const char* name : {"field", "label", "tickBox", "oneBtn", "okBtn", "bevelBtn", "Canvas1"}) {
        auto control = window->ControlNamed<RectControl>(name);
        QWidget* widget = WidgetOf(*window, name);
        const QRect area = TextArea(*widget);

        const int enabled = DarkestShown(*widget, area);
        EXPECT_LT(enabled, 128) << name << " shows nothing dark enough to compare";

        control->SetEnabled(false);
        const int disabled = DarkestShown(*widget, area);
        EXPECT_GE(disabled, enabled + PlainlyLighter)
            << name << ": its darkest pixel is grey " << disabled << " disabled, " << enabled << " enabled";

        control->SetEnabled(true);
        EXPECT_EQ(DarkestShown(*widget, area), enabled) << name << " enabled again";
    }
}

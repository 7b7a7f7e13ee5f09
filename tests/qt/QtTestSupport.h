#pragma once

#include "tests/support/BackendTest.h"

#include "platform/qt/QtBackend.h"
#include "platform/runtime/Runtime.h"
#include "platform/windows/Window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

// The process's one QApplication, on a Qt platform ("offscreen": widgets
// without a display), or on the X display that DISPLAY names when given
// none; without a display there is no application, and the tests that
// need one skip. It is made before the first test and goes after the last,
// before the process's static objects, some of which Qt's test helpers
// leave for it to clean up.
class QApplicationEnvironment : public testing::Environment {
public:
    explicit QApplicationEnvironment(const char* platform = nullptr) : m_platform(platform) { }

    void SetUp() override
    {
        if (m_platform)
            qputenv("QT_QPA_PLATFORM", m_platform);
        else if (!std::getenv("DISPLAY"))
            return;
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
    }

    void TearDown() override { m_application.reset(); }

private:
    const char* m_platform;
    int m_argc = 1;
    char m_name[8] = "ph_test";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_application;
};

// Runs the event loop until the condition holds or the time is up.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// A window's top-level widget; the backend names it after the window's
// class.
inline QWidget* FrameOf(const Window& window)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QString::fromStdString(window.RegisteredName()))
            return widget;
    }
    return nullptr;
}

inline QWidget* ContentOf(const Window& window)
{
    QWidget* frame = FrameOf(window);
    return frame ? frame->findChild<QWidget*>("content") : nullptr;
}

// The widget of a control, named after the control.
template <class W = QWidget>
inline W* WidgetOf(const Window& window, const std::string& control)
{
    QWidget* content = ContentOf(window);
    W* widget = content ? content->findChild<W*>(QString::fromStdString(control)) : nullptr;
    if (!widget)
        throw std::logic_error("no widget for " + control);
    return widget;
}

inline bool Shown(const Window& window)
{
    QWidget* frame = FrameOf(window);
    return frame && frame->isVisible();
}

// A test of the framework on the Qt backend; windows that closed are gone
// from Qt as well when the test ends.
class QtBackendTest : public BackendTest<QtBackend> {
protected:
    void TearDown() override
    {
        BackendTest::TearDown();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

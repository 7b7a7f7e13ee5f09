/*
 * An application-wide event filter that records the timestamp of key and mouse-button events while
 * consuming none of them.
 */
#include "platform/qt/UserInputTime.h"

#include <QCoreApplication>
#include <QInputEvent>

UserInputTime::UserInputTime()
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool UserInputTime::eventFilter(QObject* watched, QEvent* event)
{
    // A timestamp whose low 32 bits are zero leaves m_last as it was, so 0 still means no input
    // yet.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // X11's times are 32 bits of milliseconds, which Qt widens.
        if (const auto time = static_cast<std::uint32_t>(static_cast<QInputEvent*>(event)->timestamp()))
            m_last = time;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

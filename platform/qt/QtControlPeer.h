#pragma once

#include "platform/runtime/Backend.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class TextControl;

// A control on screen: a widget in its window's content area at the
// control's place. The base mirrors what every control has (bounds,
// Enabled, Visible, font); each kind adds its own state and turns the
// user's actions on its widget into the control's user-action calls.
// Mirroring from the framework never raises an event: signals are blocked
// while the peer writes to its widget.
class QtControlPeer : public QObject, public ControlPeer {
public:
    void Changed(ControlChange change) final;

protected:
    QtControlPeer(RectControl& control, QWidget& widget);

    // The change of a kind's own state; every change comes here after the
    // common ones have been mirrored.
    virtual void Mirror(ControlChange change) = 0;
    // Mirrors the control's whole state; each kind calls it once its widget
    // is set up.
    void MirrorAll();
    // Runs a user action on the control. False when the peer is gone
    // afterwards: the action's handler may have closed the window.
    bool UserAction(const std::function<void()>& action);

    RectControl& m_control;
    QPointer<QWidget> m_widget;
};

// A peer for the control's kind, its widget made in the content area.
std::unique_ptr<ControlPeer> CreateQtControlPeer(RectControl& control, QWidget& content);

// The font of a control's text, as ResolveFont makes it: "System" is the
// face the windows were designed for, and a size of 0 its default size.
QFont ControlFont(const TextControl& control);

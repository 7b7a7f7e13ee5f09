/*
 * Does the work shared by every on-screen control: it names the widget after the control, mirrors
 * bounds, Enabled, Visible and font, and then passes each change to the kind's Mirror. It also
 * runs user actions and tells the caller whether the peer survived them. CreateQtControlPeer
 * chooses a kind's factory by the control's dynamic type.
 */
#include "platform/qt/QtControlPeer.h"

#include "platform/controls/BevelButton.h"
#include "platform/controls/Canvas.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/EditField.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/controls/Separator.h"
#include "platform/controls/StaticText.h"
#include "platform/graphics/Fonts.h"
#include "platform/qt/QtControlPeers.h"
#include "platform/qt/QtGuard.h"

#include <stdexcept>

QtControlPeer::QtControlPeer(RectControl& control, QWidget& widget) : m_control(control), m_widget(&widget)
{
    m_widget->setObjectName(QString::fromStdString(control.Name()));
}

void QtControlPeer::Changed(ControlChange change)
{
    // QPointer reads null once the widget is destroyed, and the change is then dropped.
    if (!m_widget)
        return;
    // The block is held through Mirror, so the kind's own writes are covered as well.
    const QSignalBlocker blocker(m_widget);
    switch (change) {
    case ControlChange::Bounds:
        m_widget->setGeometry(m_control.Left(), m_control.Top(), m_control.Width(), m_control.Height());
        break;
    case ControlChange::Enabled:
        m_widget->setEnabled(m_control.Enabled());
        break;
    case ControlChange::Visible:
        m_widget->setVisible(m_control.Visible());
        break;
    case ControlChange::Font:
        // Only text controls have a font; other widgets keep the one they inherit.
        if (auto* text = dynamic_cast<const TextControl*>(&m_control))
            m_widget->setFont(ControlFont(*text));
        break;
    default:
        break;
    }
    Mirror(change);
}

void QtControlPeer::MirrorAll()
{
    // Bounds come first and Visible last, so a widget is placed and set up before it is shown.
    for (ControlChange change : {ControlChange::Bounds, ControlChange::Enabled, ControlChange::Font,
                                 ControlChange::Caption, ControlChange::Value, ControlChange::Style,
                                 ControlChange::Backdrop, ControlChange::Visible})
        Changed(change);
}

bool QtControlPeer::UserAction(const std::function<void()>& action)
{
    const QPointer<QObject> alive(this);
    // The shared reference keeps the control alive through the action, even if the handler drops
    // the last other reference to it.
    auto keepControl = m_control.shared_from_this();
    GuardUserAction(action);
    // The QPointer reads null once the action has deleted this peer; no member may be touched
    // after that.
    return !alive.isNull();
}

std::unique_ptr<ControlPeer> CreateQtControlPeer(RectControl& control, QWidget& content)
{
    if (auto* button = dynamic_cast<PushButton*>(&control))
        return NewPushButtonPeer(*button, content);
    if (auto* bevel = dynamic_cast<BevelButton*>(&control))
        return NewBevelButtonPeer(*bevel, content);
    if (auto* box = dynamic_cast<CheckBox*>(&control))
        return NewCheckBoxPeer(*box, content);
    if (auto* radio = dynamic_cast<RadioButton*>(&control))
        return NewRadioButtonPeer(*radio, content);
    if (auto* label = dynamic_cast<StaticText*>(&control))
        return NewStaticTextPeer(*label, content);
    if (auto* field = dynamic_cast<EditField*>(&control))
        return NewEditFieldPeer(*field, content);
    if (auto* canvas = dynamic_cast<Canvas*>(&control))
        return NewCanvasPeer(*canvas, content);
    if (auto* separator = dynamic_cast<Separator*>(&control))
        return NewSeparatorPeer(*separator, content);
    throw std::logic_error(std::string("no on-screen form for a ") + control.ClassName());
}

QFont ControlFont(const TextControl& control)
{
    return ResolveFont(control.TextFont(), control.TextSize(), control.Bold(), control.Italic(), control.Underline());
}

#include "platform/qt/QtControlPeers.h"

#include "platform/controls/BevelButton.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/PushButton.h"
#include "platform/controls/RadioButton.h"
#include "platform/qt/QtControlPeer.h"
#include "platform/qt/QtGuard.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// A button of any kind. A click raises the control's Action through
// UserClick; `clicked` is the user's signal, which setChecked from code
// does not emit.
class ButtonPeer : public QtControlPeer {
protected:
    ButtonPeer(ButtonControl& control, QAbstractButton& button) : QtControlPeer(control, button), m_button(button)
    {
        QObject::connect(&m_button, &QAbstractButton::clicked, this, [this] {
            // The widget then shows the value that the control decided, not
            // the one Qt toggled to.
            if (UserAction([this] { m_control.UserClick(); }))
                Changed(ControlChange::Value);
        });
    }

    void Mirror(ControlChange change) override
    {
        // Captions show as they stand: an "&" is not a mnemonic.
        if (change == ControlChange::Caption)
            m_button.setText(
                QString::fromStdString(static_cast<const ButtonControl&>(m_control).Caption()).replace('&', "&&"));
        else
            MirrorOwn(change);
    }

    virtual void MirrorOwn(ControlChange) { }

    QAbstractButton& m_button;
};

class PushButtonPeer : public ButtonPeer {
public:
    PushButtonPeer(PushButton& control, QWidget& content)
        : ButtonPeer(control, *NewChild<QPushButton>(&content)), m_push(control)
    {
        MirrorAll();
    }

private:
    void MirrorOwn(ControlChange change) override
    {
        if (change == ControlChange::Style)
            static_cast<QPushButton&>(m_button).setDefault(m_push.Default());
    }

    PushButton& m_push;
};

// A bevel button is a tool button drawn with its frame: the bevel look.
// One that takes no focus is left out of the Tab chain; a click never gives
// a tool button the focus.
class BevelButtonPeer : public ButtonPeer {
public:
    BevelButtonPeer(BevelButton& control, QWidget& content)
        : ButtonPeer(control, *NewChild<QToolButton>(&content)), m_bevel(control)
    {
        auto& tool = static_cast<QToolButton&>(m_button);
        tool.setToolButtonStyle(Qt::ToolButtonTextOnly);
        tool.setAutoRaise(false);
        MirrorAll();
    }

private:
    void MirrorOwn(ControlChange change) override
    {
        if (change == ControlChange::Style)
            m_button.setFocusPolicy(m_bevel.AcceptFocus() ? Qt::TabFocus : Qt::NoFocus);
    }

    BevelButton& m_bevel;
};

// A check box or a radio button takes a click anywhere in its bounds, as
// the control does; Qt's own takes it on the mark and the caption only.
template <class Box>
class WholeAreaButton : public Box {
public:
    using Box::Box;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

// A check box or a radio button, showing the control's Value. The framework
// runs a window's one radio group, including the state in which none is
// selected, so Qt's exclusive groups stay out of it.
template <class Control, class Box>
class ValueButtonPeer : public ButtonPeer {
public:
    ValueButtonPeer(Control& control, QWidget& content)
        : ButtonPeer(control, *NewChild<WholeAreaButton<Box>>(&content)), m_valued(control)
    {
        m_button.setAutoExclusive(false);
        MirrorAll();
    }

private:
    void MirrorOwn(ControlChange change) override
    {
        if (change == ControlChange::Value)
            m_button.setChecked(m_valued.Value());
    }

    Control& m_valued;
};

}

std::unique_ptr<ControlPeer> NewPushButtonPeer(PushButton& control, QWidget& content)
{
    return std::make_unique<PushButtonPeer>(control, content);
}

std::unique_ptr<ControlPeer> NewBevelButtonPeer(BevelButton& control, QWidget& content)
{
    return std::make_unique<BevelButtonPeer>(control, content);
}

std::unique_ptr<ControlPeer> NewCheckBoxPeer(CheckBox& control, QWidget& content)
{
    return std::make_unique<ValueButtonPeer<CheckBox, QCheckBox>>(control, content);
}

std::unique_ptr<ControlPeer> NewRadioButtonPeer(RadioButton& control, QWidget& content)
{
    return std::make_unique<ValueButtonPeer<RadioButton, QRadioButton>>(control, content);
}

/*
 * Declares one factory per control kind. Each factory makes its kind's widget as a child of the
 * content widget and returns the peer that mirrors the control onto it. CreateQtControlPeer picks
 * among them by the control's dynamic type.
 */
#pragma once

// The peers of each control kind, made by CreateQtControlPeer.

#include "platform/runtime/Backend.h"

#include <memory>

// Forward declarations keep the control headers out of every file that includes this one.
class BevelButton;
class Canvas;
class CheckBox;
class EditField;
class PushButton;
class QWidget;
class RadioButton;
class Separator;
class StaticText;

std::unique_ptr<ControlPeer> NewPushButtonPeer(PushButton& control, QWidget& content);
std::unique_ptr<ControlPeer> NewBevelButtonPeer(BevelButton& control, QWidget& content);
std::unique_ptr<ControlPeer> NewCheckBoxPeer(CheckBox& control, QWidget& content);
std::unique_ptr<ControlPeer> NewRadioButtonPeer(RadioButton& control, QWidget& content);
std::unique_ptr<ControlPeer> NewStaticTextPeer(StaticText& control, QWidget& content);
std::unique_ptr<ControlPeer> NewEditFieldPeer(EditField& control, QWidget& content);
std::unique_ptr<ControlPeer> NewCanvasPeer(Canvas& control, QWidget& content);
std::unique_ptr<ControlPeer> NewSeparatorPeer(Separator& control, QWidget& content);

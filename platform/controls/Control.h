#pragma once

#include "platform/core/Ref.h"
#include "platform/runtime/Backend.h"
#include "platform/runtime/Delegate.h"
#include "platform/windows/Design.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class Window;

// An event that a control class raises, with the signature its handler needs.
struct EventSignature {
    std::string event;
    std::string signature;
};

// Anything that can be placed in a window: the visible controls and timers.
class Control : public std::enable_shared_from_this<Control> {
public:
    virtual ~Control() = default;

    virtual const char* ClassName() const = 0;
    const std::string& Name() const { return m_name; }
    // The window that the control was added to; nullptr before, and after
    // that window is gone.
    Window* ParentWindow() const { return m_window; }

    // Binds a handler to one of the class's events. An event the class does
    // not raise, or a handler of the wrong signature, is a DesignError.
    void InstallInstanceEventHandler(const std::string& event, Delegate handler);
    bool HasEventHandler(const std::string& event) const;

    virtual bool SetProperty(const Property& p);

    // Called by the window that the control belongs to.
    void AttachToWindow(Window* window, std::string name);
    virtual void WindowClosed() { }

protected:
    virtual std::vector<EventSignature> Events() const { return {}; }
    // Raises an event: its handler, if one is bound, runs through the
    // runtime's dispatch.
    void RaiseEvent(const std::string& event);
    const Delegate* Handler(const std::string& event) const;

private:
    std::string m_name;
    Window* m_window = nullptr;
    std::map<std::string, Delegate> m_handlers;
};

// A control with a place and a size in its window's content area.
class RectControl : public Control {
public:
    std::int32_t Left() const { return m_left; }
    std::int32_t Top() const { return m_top; }
    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    void SetLeft(std::int32_t v);
    void SetTop(std::int32_t v);
    void SetWidth(std::int32_t v);
    void SetHeight(std::int32_t v);

    bool Enabled() const { return m_enabled; }
    bool Visible() const { return m_visible; }
    void SetEnabled(bool v);
    void SetVisible(bool v);

    // A locked edge keeps its distance to the same edge of the window when
    // the window is resized.
    bool LockLeft() const { return m_lockLeft; }
    bool LockTop() const { return m_lockTop; }
    bool LockRight() const { return m_lockRight; }
    bool LockBottom() const { return m_lockBottom; }
    bool TabStop() const { return m_tabStop; }

    // Moves and sizes the control after its window's size changed by the
    // given amounts, following its locks.
    void FollowWindowResize(std::int32_t deltaWidth, std::int32_t deltaHeight);

    // A click by the user. Only an enabled, visible control takes it.
    void UserClick();

    bool SetProperty(const Property& p) override;

    ControlPeer* Peer() const { return m_peer.get(); }
    void AttachPeer(std::unique_ptr<ControlPeer> peer) { m_peer = std::move(peer); }
    void DetachPeer() { m_peer.reset(); }

protected:
    virtual void Clicked() { }
    void Changed(ControlChange change);

private:
    std::int32_t m_left = 0;
    std::int32_t m_top = 0;
    std::int32_t m_width = 80;
    std::int32_t m_height = 20;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_lockLeft = false;
    bool m_lockTop = false;
    bool m_lockRight = false;
    bool m_lockBottom = false;
    bool m_tabStop = true;
    std::unique_ptr<ControlPeer> m_peer;
};

// A control that shows text in a font of its own.
class TextControl : public RectControl {
public:
    // "System" is the face the windows were designed for (ResolveFont); a
    // size of 0 is its default size. Sizes count pixels.
    const std::string& TextFont() const { return m_textFont; }
    std::int32_t TextSize() const { return m_textSize; }
    bool Bold() const { return m_bold; }
    bool Italic() const { return m_italic; }
    bool Underline() const { return m_underline; }
    void SetTextFont(std::string v);
    void SetTextSize(std::int32_t v);

    bool SetProperty(const Property& p) override;

private:
    std::string m_textFont = "System";
    std::int32_t m_textSize = 0;
    bool m_bold = false;
    bool m_italic = false;
    bool m_underline = false;
};

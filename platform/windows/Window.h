#pragma once

#include "platform/core/Color.h"
#include "platform/core/NewObject.h"
#include "platform/core/Ref.h"
#include "platform/runtime/Backend.h"
#include "platform/runtime/Delegate.h"
#include "platform/runtime/Runtime.h"
#include "platform/windows/Design.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

class Control;
class Graphics;
class MenuBar;
class RadioButton;

// A handler of a window class bound to a control's event by names: the row
// of a window's table of bindings.
template <class W>
struct EventBinding {
    std::string control;
    std::string event;
    std::variant<void (W::*)(), void (W::*)(Ref<Graphics>)> handler;
};

// A window, built from its design. Sizes are those of the content area; a
// menu bar shown in the window lies outside it.
class Window : public std::enable_shared_from_this<Window> {
public:
    Window(NewObjectKey, std::string registeredName);
    virtual ~Window();

    const std::string& RegisteredName() const { return m_registeredName; }
    const char* ClassName() const { return m_registeredName.c_str(); }

    const std::string& Title() const { return m_title; }
    void SetTitle(std::string title);
    std::int32_t Width() const { return m_width; }
    std::int32_t Height() const { return m_height; }
    // Sizes are kept within the window's limits; controls follow their locks.
    void SetWidth(std::int32_t width);
    void SetHeight(std::int32_t height);
    std::int32_t MinWidth() const { return m_minWidth; }
    std::int32_t MinHeight() const { return m_minHeight; }
    std::int32_t MaxWidth() const { return m_maxWidth; }
    std::int32_t MaxHeight() const { return m_maxHeight; }
    bool Resizeable() const { return m_resizeable; }
    bool CloseButton() const { return m_closeButton; }
    bool MinimizeButton() const { return m_minimizeButton; }
    bool MaximizeButton() const { return m_maximizeButton; }
    bool FullScreen() const { return m_fullScreen; }
    // Frame 0 is an ordinary document window; Placement 0 is the default
    // placement, where the backend opens a window in sight and clear of the
    // program's other windows.
    std::int32_t Frame() const { return m_frame; }
    std::int32_t Placement() const { return m_placement; }
    bool HasBackColor() const { return m_hasBackColor; }
    Color BackColor() const { return m_backColor; }
    bool Visible() const { return m_visible; }
    // Minimised by the user: still open and Visible, but not on the screen.
    bool Minimized() const { return m_minimized; }
    bool MenuBarVisible() const { return m_menuBarVisible; }
    const Ref<::MenuBar>& MenuBar() const { return m_menuBar; }
    void SetMenuBar(Ref<::MenuBar> bar);

    bool SetProperty(const Property& p);

    // Shows the window, restored when it was minimised, and brings it to
    // the front; not modal.
    void Show();
    // Takes the window off the screen without ending it. Returns when it is
    // really gone from the screen.
    void Hide();
    // Ends the window: its Close event runs, its controls stop, and the class
    // has no implicit instance until its accessor builds a new one.
    void Close();
    bool Closed() const { return m_closed; }

    // Controls: made by class name within the window, added under a name and
    // found by that name.
    Ref<Control> New(const std::string& className);
    void AddControl(const std::string& name, Ref<Control> control);
    Ref<Control> ControlByName(std::string_view name) const;
    // The control of that name as its class; a DesignError when there is no
    // such control or it is of another class.
    template <class T>
    Ref<T> ControlNamed(std::string_view name) const;
    const std::vector<Ref<Control>>& Controls() const { return m_controls; }
    void DeselectRadioButtonsExcept(const RadioButton& selected);

    // The framework's construction: Layout, CreateControls, the window's
    // record as the implicit instance of its class, its on-screen form
    // (shown, since designs have Visible set), then Open.
    void Constructor();

    // The user's actions. The close box of a window without one, and a
    // resize of a window that is not Resizeable, change nothing.
    void UserClose();
    void UserResize(std::int32_t width, std::int32_t height);
    // The user minimised the window, or restored it, as the backend saw.
    void UserMinimize();
    void UserRestore();

    WindowPeer* Peer() const { return m_peer.get(); }
    void DetachPeer();

protected:
    virtual void Layout() { }
    virtual void CreateControls() { }
    virtual void Event_Open() { }
    virtual void Event_Close() { }

    // The usual CreateControls: makes each designed control in order, adds
    // it under its name, hands it to `beforeDesign` for what no design can
    // hold (a canvas's backdrop picture) and applies its design; then binds
    // the handlers.
    void CreateControlsFrom(const std::vector<ControlDesign>& designs,
                            const std::function<void(Control&)>& beforeDesign = nullptr);
    template <class W>
    void InstallHandlers(W* window, const std::vector<EventBinding<W>>& bindings);

private:
    void Resized(std::int32_t oldWidth, std::int32_t oldHeight);
    void Changed(WindowChange change);
    void InstallHandler(const std::string& control, const std::string& event, Delegate handler);

    std::string m_registeredName;
    std::string m_title;
    std::int32_t m_width = 300;
    std::int32_t m_height = 300;
    std::int32_t m_minWidth = 64;
    std::int32_t m_minHeight = 64;
    std::int32_t m_maxWidth = 32000;
    std::int32_t m_maxHeight = 32000;
    bool m_resizeable = true;
    bool m_closeButton = true;
    bool m_minimizeButton = true;
    bool m_maximizeButton = true;
    bool m_fullScreen = false;
    std::int32_t m_frame = 0;
    std::int32_t m_placement = 0;
    bool m_hasBackColor = false;
    Color m_backColor = RGB(255, 255, 255);
    bool m_visible = true;
    bool m_minimized = false;
    bool m_menuBarVisible = true;
    Ref<::MenuBar> m_menuBar;
    bool m_constructed = false;
    bool m_closed = false;
    std::vector<Ref<Control>> m_controls;
    std::unique_ptr<WindowPeer> m_peer;
};

template <class T>
Ref<T> Window::ControlNamed(std::string_view name) const
{
    auto typed = std::dynamic_pointer_cast<T>(ControlByName(name));
    if (!typed)
        throw DesignError(m_registeredName + " has no control " + std::string(name) + " of that class");
    return typed;
}

template <class W>
void Window::InstallHandlers(W* window, const std::vector<EventBinding<W>>& bindings)
{
    for (const EventBinding<W>& binding : bindings) {
        Delegate handler = std::visit([window](auto method) { return RuntimeCreateDelegate(window, method); },
                                      binding.handler);
        InstallHandler(binding.control, binding.event, std::move(handler));
    }
}

// The accessors of the program's window classes by the classes' registered
// names, so that any window can be reached from the name that the class
// table gives it. Each accessor built on ImplicitWindow is recorded before
// main runs; nullptr for a name that has none.
using WindowAccessor = Ref<Window> (*)();
void RecordWindowAccessor(std::string_view registeredName, WindowAccessor accessor);
WindowAccessor WindowAccessorFor(std::string_view registeredName);

template <class W>
Ref<W> ImplicitWindow();

template <class W>
inline const bool windowAccessorRecorded =
    (RecordWindowAccessor(W::RegisteredClassName, [] { return Ref<Window>(ImplicitWindow<W>()); }), true);

// The accessor of a window class: its one implicit instance, built when
// there is none.
template <class W>
Ref<W> ImplicitWindow()
{
    static_cast<void>(windowAccessorRecorded<W>);
    if (auto existing = GetImplicitWindow(W::RegisteredClassName)) {
        auto typed = std::dynamic_pointer_cast<W>(existing);
        if (!typed)
            throw std::bad_cast();
        return typed;
    }
    auto window = RuntimeNewObject<W>();
    window->Constructor();
    return window;
}

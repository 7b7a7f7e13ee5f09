/*
 * Window keeps a window's designed state and its controls, and passes each change to its backend
 * peer through Changed once a peer exists. Constructor runs Layout and CreateControls first, so
 * properties and controls are in place before the window is recorded with the runtime, its peer is
 * made and each rectangular control gets a peer. A control added later gets its peer in
 * AddControl. Close and DetachPeer undo this in reverse: control peers go before the window's own.
 * A name-to-accessor map lets any window class be reached by its registered name.
 */
#include "platform/windows/Window.h"

#include "platform/controls/Control.h"
#include "platform/controls/RadioButton.h"
#include "platform/runtime/ClassTable.h"
#include "platform/runtime/Runtime.h"

#include <algorithm>
#include <map>

namespace {

std::map<std::string, WindowAccessor, std::less<>>& WindowAccessors()
{
    // A function-local static exists on first use, so records made by the windowAccessorRecorded
    // initialisers before main never find it unbuilt; std::less<> lets find take a string_view.
    static std::map<std::string, WindowAccessor, std::less<>> accessors;
    return accessors;
}

}

void RecordWindowAccessor(std::string_view registeredName, WindowAccessor accessor)
{
    // emplace keeps the first accessor recorded under a name; a later one for the same name is
    // ignored.
    WindowAccessors().emplace(registeredName, accessor);
}

WindowAccessor WindowAccessorFor(std::string_view registeredName)
{
    const auto found = WindowAccessors().find(registeredName);
    return found == WindowAccessors().end() ? nullptr : found->second;
}

Window::Window(NewObjectKey, std::string registeredName) : m_registeredName(std::move(registeredName)) { }

Window::~Window()
{
    // Each control is attached to no window, keeping its own name.
    for (const auto& control : m_controls)
        control->AttachToWindow(nullptr, control->Name());
}

void Window::Changed(WindowChange change)
{
    // Without a peer, before Constructor or after Close or DetachPeer, the change stays in the
    // fields alone.
    if (m_peer)
        m_peer->Changed(change);
}

void Window::SetTitle(std::string title)
{
    m_title = std::move(title);
    Changed(WindowChange::Title);
}

void Window::SetWidth(std::int32_t width)
{
    const std::int32_t old = m_width;
    // The upper bound is raised to the minimum so clamp always gets lo <= hi: min 64, max 32000,
    // width 20 gives 64; min 100, max 50, width 500 gives 100.
    m_width = std::clamp(width, m_minWidth, std::max(m_minWidth, m_maxWidth));
    // The current height passed as the old one marks only the width as changed.
    Resized(old, m_height);
}

void Window::SetHeight(std::int32_t height)
{
    const std::int32_t old = m_height;
    m_height = std::clamp(height, m_minHeight, std::max(m_minHeight, m_maxHeight));
    Resized(m_width, old);
}

void Window::Resized(std::int32_t oldWidth, std::int32_t oldHeight)
{
    // A size that clamping left as it was notifies nobody.
    if (oldWidth == m_width && oldHeight == m_height)
        return;
    // A design sets the size before the controls exist; only later changes
    // move locked controls.
    if (m_constructed) {
        for (const auto& control : m_controls) {
            if (auto rect = std::dynamic_pointer_cast<RectControl>(control))
                rect->FollowWindowResize(m_width - oldWidth, m_height - oldHeight);
        }
    }
    Changed(WindowChange::Size);
}

void Window::SetMenuBar(Ref<::MenuBar> bar)
{
    m_menuBar = std::move(bar);
    Changed(WindowChange::MenuBar);
}

bool Window::SetProperty(const Property& p)
{
    const std::string& n = p.name;
    // Properties apply in list order, so a Width before its limits is clamped by the limits then
    // in force; a later limit does not re-clamp the size. A value of the wrong kind throws
    // DesignError from the accessor.
    if (n == "Title") {
        SetTitle(TextProperty(p));
    } else if (n == "Width") {
        SetWidth(IntProperty(p));
    } else if (n == "Height") {
        SetHeight(IntProperty(p));
    } else if (n == "MinWidth") {
        m_minWidth = IntProperty(p);
        Changed(WindowChange::Limits);
    } else if (n == "MinHeight") {
        m_minHeight = IntProperty(p);
        Changed(WindowChange::Limits);
    } else if (n == "MaxWidth") {
        m_maxWidth = IntProperty(p);
        Changed(WindowChange::Limits);
    } else if (n == "MaxHeight") {
        m_maxHeight = IntProperty(p);
        Changed(WindowChange::Limits);
    } else if (n == "Resizeable") {
        m_resizeable = BoolProperty(p);
        Changed(WindowChange::Frame);
    } else if (n == "CloseButton") {
        m_closeButton = BoolProperty(p);
        Changed(WindowChange::Frame);
    } else if (n == "MinimizeButton") {
        m_minimizeButton = BoolProperty(p);
        Changed(WindowChange::Frame);
    } else if (n == "MaximizeButton") {
        m_maximizeButton = BoolProperty(p);
        Changed(WindowChange::Frame);
    } else if (n == "FullScreen") {
        m_fullScreen = BoolProperty(p);
        Changed(WindowChange::Frame);
    } else if (n == "Frame") {
        m_frame = IntProperty(p);
        Changed(WindowChange::Frame);
    } else if (n == "Placement") {
        // Placement is stored without notifying the peer.
        m_placement = IntProperty(p);
    } else if (n == "HasBackColor") {
        m_hasBackColor = BoolProperty(p);
        Changed(WindowChange::BackColor);
    } else if (n == "BackColor") {
        m_backColor = ColorProperty(p);
        Changed(WindowChange::BackColor);
    } else if (n == "Visible") {
        m_visible = BoolProperty(p);
        Changed(WindowChange::Visible);
    } else if (n == "MenuBarVisible") {
        m_menuBarVisible = BoolProperty(p);
        Changed(WindowChange::MenuBar);
    } else {
        // SetProperties turns this false into a DesignError naming the property.
        return false;
    }
    return true;
}

void Window::Show()
{
    // A closed window is never shown again; its class needs a new instance.
    if (m_closed)
        return;
    m_visible = true;
    m_minimized = false;
    Changed(WindowChange::Visible);
    RuntimeUpdateMenuOffer();
}

void Window::Hide()
{
    // Hiding a hidden window notifies nothing, while Show always notifies, also clearing
    // Minimized.
    if (m_closed || !m_visible)
        return;
    m_visible = false;
    Changed(WindowChange::Visible);
    RuntimeUpdateMenuOffer();
}

void Window::Close()
{
    if (m_closed)
        return;
    // Setting the flag first makes a Close reached again during this one return at once.
    m_closed = true;
    // Keeps the window alive until this method returns, even when RuntimeCloseWindow drops the
    // runtime's reference.
    auto keepAlive = shared_from_this();
    // The window's timers stop first, so that none fires while it closes.
    for (const auto& control : m_controls)
        control->WindowClosed();
    // The Close event is dispatched after the controls stop and before any peer is detached.
    RuntimeDispatch([this] { Event_Close(); });
    for (const auto& control : m_controls) {
        if (auto rect = std::dynamic_pointer_cast<RectControl>(control))
            rect->DetachPeer();
    }
    m_visible = false;
    if (m_peer) {
        // Control peers go first, then the window's peer is told and dropped, then the runtime
        // forgets the window.
        m_peer->Closed();
        m_peer.reset();
    }
    RuntimeCloseWindow(*this);
}

void Window::DetachPeer()
{
    for (const auto& control : m_controls) {
        if (auto rect = std::dynamic_pointer_cast<RectControl>(control))
            rect->DetachPeer();
    }
    m_peer.reset();
}

Ref<Control> Window::New(const std::string& className)
{
    const ClassInfo* info = ClassTable::Lookup(className);
    // An unknown class, or one without a create function, is a DesignError.
    if (!info || !info->create)
        throw DesignError("no control class " + className);
    return info->create();
}

void Window::AddControl(const std::string& name, Ref<Control> control)
{
    // Names are unique within a window; a duplicate throws before the control is attached.
    if (ControlByName(name))
        throw DesignError(m_registeredName + " already has a control " + name);
    control->AttachToWindow(this, name);
    m_controls.push_back(control);
    // Before Constructor, Constructor itself attaches the peers.
    if (m_peer) {
        if (auto rect = std::dynamic_pointer_cast<RectControl>(control))
            rect->AttachPeer(m_peer->CreateControlPeer(*rect));
    }
}

Ref<Control> Window::ControlByName(std::string_view name) const
{
    for (const auto& control : m_controls) {
        if (control->Name() == name)
            return control;
    }
    return nullptr;
}

void Window::DeselectRadioButtonsExcept(const RadioButton& selected)
{
    for (const auto& control : m_controls) {
        auto radio = std::dynamic_pointer_cast<RadioButton>(control);
        // All radio buttons of a window form one group; only the other selected ones are cleared.
        if (radio && radio.get() != &selected && radio->Value())
            radio->SetValue(false);
    }
}

void Window::CreateControlsFrom(const std::vector<ControlDesign>& designs,
                                const std::function<void(Control&)>& beforeDesign)
{
    for (const ControlDesign& design : designs) {
        AddControl(design.name, New(design.className));
        // beforeDesign sees the control already in the window and before any designed property.
        Control& control = *ControlByName(design.name);
        if (beforeDesign)
            beforeDesign(control);
        // A failing design throws, leaving the controls added so far in the window.
        SetProperties(control, design.properties);
    }
}

void Window::InstallHandler(const std::string& control, const std::string& event, Delegate handler)
{
    auto target = ControlByName(control);
    // A handler for a missing control is a DesignError.
    if (!target)
        throw DesignError(m_registeredName + " has no control " + control + " for its " + event + " handler");
    target->InstallInstanceEventHandler(event, std::move(handler));
}

void Window::Constructor()
{
    Layout();
    CreateControls();
    // Set after CreateControls, so designed sizes never move controls, and before the peer exists.
    m_constructed = true;
    RuntimeOpenWindow(shared_from_this(), m_registeredName);
    m_peer = RuntimeBackend().CreateWindowPeer(*this);
    for (const auto& control : m_controls) {
        if (auto rect = std::dynamic_pointer_cast<RectControl>(control))
            rect->AttachPeer(m_peer->CreateControlPeer(*rect));
    }
    // Only a visible window is announced to its new peer.
    if (m_visible)
        Changed(WindowChange::Visible);
    // Open comes last, once every control has its peer.
    RuntimeDispatch([this] { Event_Open(); });
}

void Window::UserClose()
{
    // Without a close button the user's close does nothing.
    if (m_closeButton)
        Close();
}

void Window::UserMinimize()
{
    if (m_closed || m_minimized)
        return;
    // Minimising leaves Visible as it was.
    m_minimized = true;
    RuntimeUpdateMenuOffer();
}

void Window::UserRestore()
{
    if (!m_minimized)
        return;
    m_minimized = false;
    RuntimeUpdateMenuOffer();
}

void Window::UserResize(std::int32_t width, std::int32_t height)
{
    if (!m_resizeable)
        return;
    const std::int32_t oldWidth = m_width;
    const std::int32_t oldHeight = m_height;
    // Both sides are clamped before one Resized, so controls move once by both differences.
    m_width = std::clamp(width, m_minWidth, std::max(m_minWidth, m_maxWidth));
    m_height = std::clamp(height, m_minHeight, std::max(m_minHeight, m_maxHeight));
    Resized(oldWidth, oldHeight);
}

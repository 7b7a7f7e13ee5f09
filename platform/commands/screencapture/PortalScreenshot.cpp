#include "platform/commands/screencapture/PortalScreenshot.h"

#include "platform/commands/screencapture/SdBusHandles.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <optional>
#include <random>

// The portal answers a call at once with the path of a Request object and
// later, when the screenshot is taken or given up, emits Response on it. The
// path is known in advance (our unique name and a token of ours), so the
// tool listens for Response before it calls, and cannot miss a quick answer.

namespace {

constexpr const char* Bus = "org.freedesktop.DBus";
constexpr const char* BusPath = "/org/freedesktop/DBus";
constexpr const char* Portal = "org.freedesktop.portal.Desktop";
constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* ScreenshotInterface = "org.freedesktop.portal.Screenshot";
constexpr const char* RequestInterface = "org.freedesktop.portal.Request";

// The Response codes that the portal documents.
constexpr std::uint32_t Succeeded = 0;
constexpr std::uint32_t CancelledByUser = 1;
constexpr std::uint32_t EndedOtherwise = 2;

Failure CannotCapture(const std::string& cause)
{
    return Failure { "cannot capture the screen: " + cause };
}

Failure Errno(const std::string& doing, int negativeError)
{
    return CannotCapture(doing + ": " + std::strerror(-negativeError));
}

// Why asking the portal for its Screenshot interface failed.
Failure PortalMissing(const SdBusError& error)
{
    if (error.Is("org.freedesktop.DBus.Error.ServiceUnknown") || error.Is("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return CannotCapture("no desktop portal on the session bus (" + std::string(Portal)
            + "); a Wayland session needs one that offers " + ScreenshotInterface);
    if (error.Is("org.freedesktop.DBus.Error.UnknownInterface") || error.Is("org.freedesktop.DBus.Error.UnknownProperty")
        || error.Is("org.freedesktop.DBus.Error.UnknownObject") || error.Is("org.freedesktop.DBus.Error.InvalidArgs"))
        return CannotCapture("the desktop portal has no Screenshot interface (" + std::string(ScreenshotInterface) + ")");
    return CannotCapture("the desktop portal cannot be asked: " + std::string(error.Message()) + " (" + error.Name() + ")");
}

// Something of ours for the last element of the Request's path: an object
// path element, and one that another program cannot guess.
std::string NewToken()
{
    std::random_device random;
    const std::uint64_t number = (std::uint64_t { random() } << 32) | random();
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(number));
    return std::string("pixelharvester_") + hex;
}

Outcome<std::string> ReadUri(sd_bus_message* results)
{
    if (sd_bus_message_enter_container(results, 'a', "{sv}") < 0)
        return CannotCapture("the desktop portal's answer cannot be read");
    while (sd_bus_message_enter_container(results, 'e', "sv") > 0) {
        const char* key = nullptr;
        if (sd_bus_message_read(results, "s", &key) < 0)
            break;
        if (std::strcmp(key, "uri") == 0) {
            const char* uri = nullptr;
            if (sd_bus_message_read(results, "v", "s", &uri) >= 0 && uri)
                return std::string(uri);
            break;
        }
        if (sd_bus_message_skip(results, "v") < 0 || sd_bus_message_exit_container(results) < 0)
            break;
    }
    return CannotCapture("the desktop portal answered without a picture");
}

Outcome<std::string> ReadResponse(sd_bus_message* response)
{
    std::uint32_t code = 0;
    if (sd_bus_message_read(response, "u", &code) < 0)
        return CannotCapture("the desktop portal's answer cannot be read");
    switch (code) {
    case Succeeded:
        return ReadUri(response);
    case CancelledByUser:
        return Failure { "cancelled" };
    case EndedOtherwise:
        return Failure { "cancelled: the desktop portal ended the screenshot without a picture" };
    default:
        return CannotCapture("the desktop portal gave the unknown answer " + std::to_string(code));
    }
}

// The answer, once there is one.
using Answer = std::optional<Outcome<std::string>>;

int OnResponse(sd_bus_message* message, void* answer, sd_bus_error*)
{
    static_cast<Answer*>(answer)->emplace(ReadResponse(message));
    return 0;
}

int OnPortalOwnerChanged(sd_bus_message* message, void* answer, sd_bus_error*)
{
    const char* name = nullptr;
    const char* oldOwner = nullptr;
    const char* newOwner = nullptr;
    if (sd_bus_message_read(message, "sss", &name, &oldOwner, &newOwner) >= 0)
        static_cast<Answer*>(answer)->emplace(CannotCapture("the desktop portal quit before it answered"));
    return 0;
}

class ScreenshotRequest {
public:
    explicit ScreenshotRequest(SdBus bus)
        : m_bus(std::move(bus))
    {
    }

    Outcome<std::string> Run(bool interactive)
    {
        if (auto portal = FindPortal(); !portal.Ok())
            return Failure { portal.Error() };
        if (auto watched = WatchPortal(); !watched.Ok())
            return Failure { watched.Error() };

        const char* uniqueName = nullptr;
        if (const int r = sd_bus_get_unique_name(m_bus.get(), &uniqueName); r < 0)
            return Errno("the session bus cannot be used", r);
        const std::string token = NewToken();
        const std::string expected = PortalRequestPath(uniqueName, token);
        if (auto listening = ListenForResponse(expected); !listening.Ok())
            return Failure { listening.Error() };

        SdBusError error;
        sd_bus_message* rawReply = nullptr;
        const int r = sd_bus_call_method(m_bus.get(), Portal, PortalPath, ScreenshotInterface, "Screenshot", error.get(), &rawReply,
            "sa{sv}", "", 2, "handle_token", "s", token.c_str(), "interactive", "b", interactive ? 1 : 0);
        SdBusMessage reply(rawReply);
        if (r < 0)
            return CannotCapture("the desktop portal refused the screenshot: " + std::string(error.Message()) + " (" + error.Name() + ")");
        const char* handle = nullptr;
        if (sd_bus_message_read(reply.get(), "o", &handle) < 0)
            return CannotCapture("the desktop portal's answer cannot be read");
        // Portals older than the predictable paths choose their own; the
        // answer can then only be heard from now on.
        if (expected != handle) {
            if (auto listening = ListenForResponse(handle); !listening.Ok())
                return Failure { listening.Error() };
        }
        return WaitForAnswer();
    }

private:
    Status FindPortal()
    {
        SdBusError error;
        std::uint32_t version = 0;
        if (sd_bus_get_property_trivial(m_bus.get(), Portal, PortalPath, ScreenshotInterface, "version", error.get(), 'u', &version) < 0)
            return PortalMissing(error);

        SdBusError ownerError;
        sd_bus_message* rawReply = nullptr;
        const int r = sd_bus_call_method(m_bus.get(), Bus, BusPath, Bus, "GetNameOwner", ownerError.get(), &rawReply, "s", Portal);
        SdBusMessage reply(rawReply);
        const char* owner = nullptr;
        if (r < 0 || sd_bus_message_read(reply.get(), "s", &owner) < 0 || !owner)
            return CannotCapture("the desktop portal quit before it could be asked");
        m_portalOwner = owner;
        return Done {};
    }

    // The portal's answer can come only from the process that holds its
    // name now; when it leaves the bus, no answer will come.
    Status WatchPortal()
    {
        const std::string rule = std::string("type='signal',sender='") + Bus + "',path='" + BusPath + "',interface='" + Bus
            + "',member='NameOwnerChanged',arg0='" + Portal + "',arg1='" + m_portalOwner + "'";
        sd_bus_slot* slot = nullptr;
        if (const int r = sd_bus_add_match(m_bus.get(), &slot, rule.c_str(), OnPortalOwnerChanged, &m_answer); r < 0)
            return Errno("the desktop portal cannot be watched", r);
        m_portalWatch.reset(slot);
        return Done {};
    }

    Status ListenForResponse(const std::string& requestPath)
    {
        sd_bus_slot* slot = nullptr;
        if (const int r = sd_bus_match_signal(m_bus.get(), &slot, m_portalOwner.c_str(), requestPath.c_str(), RequestInterface,
                "Response", OnResponse, &m_answer);
            r < 0)
            return Errno("the desktop portal's answer cannot be listened for", r);
        m_responseMatch.reset(slot);
        return Done {};
    }

    // A person may take their time with an interactive pick, or with the
    // desktop asking whether to allow the screenshot; the wait ends with the
    // portal's answer, or when the portal or the bus goes away.
    Outcome<std::string> WaitForAnswer()
    {
        while (!m_answer) {
            int r = sd_bus_process(m_bus.get(), nullptr);
            if (r > 0)
                continue;
            if (r == 0)
                r = sd_bus_wait(m_bus.get(), UINT64_MAX);
            if (r < 0 && r != -EINTR)
                return Errno("the connection to the session bus was lost", r);
        }
        return std::move(*m_answer);
    }

    SdBus m_bus;
    std::string m_portalOwner;
    Answer m_answer;
    SdBusSlot m_portalWatch;
    SdBusSlot m_responseMatch;
};

} // namespace

std::string PortalRequestPath(const std::string& uniqueName, const std::string& token)
{
    std::string sender = uniqueName.substr(uniqueName.rfind(':') == 0 ? 1 : 0);
    for (char& c : sender)
        c = c == '.' ? '_' : c;
    return std::string(PortalPath) + "/request/" + sender + "/" + token;
}

Outcome<std::string> AskPortalForScreenshot(bool interactive)
{
    sd_bus* raw = nullptr;
    if (const int r = sd_bus_open_user(&raw); r < 0)
        return Errno("the session bus, where the desktop portal is asked, cannot be reached", r);
    return ScreenshotRequest(SdBus(raw)).Run(interactive);
}

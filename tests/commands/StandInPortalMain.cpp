// A stand-in for a desktop portal on a private session bus. It offers the
// Screenshot interface and answers every screenshot at once, as taken, with
// the URI that the file named on its command line holds at that moment, so
// that a test can hand the capture tool whatever a portal might hand it. It
// says "ready" on stdout once it holds the portal's name.

#include "platform/commands/screencapture/PortalScreenshot.h"
#include "tests/commands/StandInService.h"

#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr const char* PortalName = "org.freedesktop.portal.Desktop";
constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* ScreenshotInterface = "org.freedesktop.portal.Screenshot";
constexpr const char* RequestInterface = "org.freedesktop.portal.Request";
constexpr std::uint32_t Succeeded = 0;

const char* answerFile = nullptr;

std::string Answer()
{
    std::ifstream file(answerFile);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The caller's handle_token among the options, or an empty text.
std::string HandleToken(sd_bus_message* call)
{
    std::string token;
    if (sd_bus_message_enter_container(call, 'a', "{sv}") < 0)
        return token;
    while (sd_bus_message_enter_container(call, 'e', "sv") > 0) {
        const char* key = nullptr;
        if (sd_bus_message_read(call, "s", &key) < 0)
            break;
        const char* value = nullptr;
        if (std::strcmp(key, "handle_token") == 0 && sd_bus_message_read(call, "v", "s", &value) >= 0)
            token = value;
        else if (sd_bus_message_skip(call, "v") < 0)
            break;
        sd_bus_message_exit_container(call);
    }
    return token;
}

int Screenshot(sd_bus_message* call, void*, sd_bus_error*)
{
    const char* parentWindow = nullptr;
    if (sd_bus_message_read(call, "s", &parentWindow) < 0)
        return -EINVAL;
    const std::string request = PortalRequestPath(sd_bus_message_get_sender(call), HandleToken(call));
    if (const int r = sd_bus_reply_method_return(call, "o", request.c_str()); r < 0)
        return r;
    const std::string uri = Answer();
    return sd_bus_emit_signal(sd_bus_message_get_bus(call), request.c_str(), RequestInterface, "Response", "ua{sv}", Succeeded, 1,
        "uri", "s", uri.c_str());
}

int Version(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void*, sd_bus_error*)
{
    return sd_bus_message_append(reply, "u", 1);
}

const sd_bus_vtable Portal[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_METHOD("Screenshot", "sa{sv}", "o", Screenshot, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_PROPERTY("version", "u", Version, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_VTABLE_END,
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "stand-in portal: give the file that holds the answer's URI\n";
        return 2;
    }
    answerFile = argv[1];
    sd_bus* raw = nullptr;
    if (sd_bus_open_user(&raw) < 0) {
        std::cerr << "stand-in portal: the session bus cannot be reached\n";
        return 1;
    }
    const SdBus bus(raw);
    sd_bus_slot* object = nullptr;
    if (sd_bus_add_object_vtable(bus.get(), &object, PortalPath, ScreenshotInterface, Portal, nullptr) < 0
        || sd_bus_request_name(bus.get(), PortalName, 0) < 0) {
        std::cerr << "stand-in portal: cannot offer " << PortalName << '\n';
        return 1;
    }
    const SdBusSlot objectSlot(object);
    return ServeUntilTheBusGoes(bus.get());
}

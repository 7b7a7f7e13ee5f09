#include "platform/headless/HeadlessBackend.h"

#include "platform/runtime/Runtime.h"

#include <QGuiApplication>

#include <algorithm>

namespace {

class HeadlessControlPeer : public ControlPeer {
public:
    void Changed(ControlChange) override { }
};

class HeadlessWindowPeer : public WindowPeer {
public:
    std::unique_ptr<ControlPeer> CreateControlPeer(RectControl&) override
    {
        return std::make_unique<HeadlessControlPeer>();
    }
    void Changed(WindowChange) override { }
    void Closed() override { }
};

// Drawing text needs a GUI application for its fonts; the offscreen
// platform gives one without a display. It stays to the end of the process
// and is never destroyed: destroyed among the static objects at exit, it
// would release the fonts that drawing loaded after Qt's font cache is gone.
void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pixelharvester-headless";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

}

void HeadlessDialogs::MsgBox(const std::string& text)
{
    m_messages.push_back(text);
    if (m_whileMessage)
        m_whileMessage(text);
}

std::optional<std::string> HeadlessDialogs::GetSaveFolderItem(const FileFilter& filter,
                                                              const std::string& proposedName)
{
    m_saveRequests.push_back({filter, proposedName});
    if (m_saveAnswers.empty())
        return std::nullopt;
    auto answer = std::move(m_saveAnswers.front());
    m_saveAnswers.pop_front();
    return answer;
}

void HeadlessDialogs::Clear()
{
    m_messages.clear();
    m_saveRequests.clear();
    m_folderRequests = 0;
    m_urls.clear();
    m_whileMessage = nullptr;
}

std::optional<std::string> HeadlessDialogs::SelectFolder()
{
    ++m_folderRequests;
    if (m_folderAnswers.empty())
        return std::nullopt;
    auto answer = std::move(m_folderAnswers.front());
    m_folderAnswers.pop_front();
    return answer;
}

void HeadlessDialogs::ShowURL(const std::string& url)
{
    m_urls.push_back(url);
}

HeadlessBackend::HeadlessBackend()
{
    EnsureGuiApplication();
}

std::unique_ptr<WindowPeer> HeadlessBackend::CreateWindowPeer(Window&)
{
    return std::make_unique<HeadlessWindowPeer>();
}

void HeadlessBackend::RunLoop()
{
    if (m_session && !m_quitRequested)
        m_session();
}

void HeadlessBackend::Advance(std::int64_t ms)
{
    const std::int64_t target = m_now + std::max<std::int64_t>(0, ms);
    // Inside a handler nothing fires now: the clock moves on, and the due
    // timers fire when the handler returns.
    if (!RuntimeInHandler()) {
        for (auto due = RuntimeNextTimerDue(); due && *due <= target; due = RuntimeNextTimerDue()) {
            m_now = std::max(m_now, *due);
            RuntimeFireDueTimers();
            if (RuntimeQuitting())
                break;
        }
    }
    m_now = target;
}

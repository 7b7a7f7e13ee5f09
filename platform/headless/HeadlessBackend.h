#pragma once

#include "platform/runtime/Backend.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Dialogs for tests: answers come from queues that the test fills, and
// everything shown is recorded in order. An unanswered dialog is cancelled.
class HeadlessDialogs : public DialogService {
public:
    struct SaveRequest {
        FileFilter filter;
        std::string proposedName;
    };

    void MsgBox(const std::string& text) override;
    std::optional<std::string> GetSaveFolderItem(const FileFilter& filter, const std::string& proposedName) override;
    std::optional<std::string> SelectFolder() override;
    void ShowURL(const std::string& url) override;

    void AnswerSaveDialog(std::optional<std::string> path) { m_saveAnswers.push_back(std::move(path)); }
    void AnswerFolderChooser(std::optional<std::string> path) { m_folderAnswers.push_back(std::move(path)); }
    // Runs while a message box is open, as a user might act elsewhere then.
    void WhileMessageShown(std::function<void(const std::string&)> action) { m_whileMessage = std::move(action); }

    // Forgets what was shown so far, and the action while a message shows.
    void Clear();

    const std::vector<std::string>& Messages() const { return m_messages; }
    const std::vector<SaveRequest>& SaveRequests() const { return m_saveRequests; }
    int FolderRequests() const { return m_folderRequests; }
    const std::vector<std::string>& URLs() const { return m_urls; }

private:
    std::vector<std::string> m_messages;
    std::vector<SaveRequest> m_saveRequests;
    int m_folderRequests = 0;
    std::vector<std::string> m_urls;
    std::deque<std::optional<std::string>> m_saveAnswers;
    std::deque<std::optional<std::string>> m_folderAnswers;
    std::function<void(const std::string&)> m_whileMessage;
};

// The framework without a display, for tests: a virtual clock that only the
// test advances, scripted dialogs, and an event loop that runs a session the
// test gives it. Pictures and fonts work as on screen.
class HeadlessBackend : public Backend {
public:
    HeadlessBackend();

    std::unique_ptr<WindowPeer> CreateWindowPeer(Window& window) override;
    void MenusChanged() override { }
    void PerformStandardEdit(StandardEdit edit) override { m_edits.push_back(edit); }
    void OfferMenusElsewhere(bool offer) override { m_menuOffers.push_back(offer); }

    // Runs the session, if one was given, and returns.
    void RunLoop() override;
    void QuitLoop() override { m_quitRequested = true; }
    std::int64_t NowMs() override { return m_now; }
    void WakeAt(std::optional<std::int64_t>) override { }
    HeadlessDialogs& Dialogs() override { return m_dialogs; }
    ScreenArea AvailableScreenArea() override { return m_availableArea; }

    // What the event loop does while it runs: the user's actions of a test.
    void SetSession(std::function<void()> session) { m_session = std::move(session); }
    bool QuitRequested() const { return m_quitRequested; }
    // Moves the clock forward, firing each timer at the time it comes due.
    void Advance(std::int64_t ms);
    const std::vector<StandardEdit>& Edits() const { return m_edits; }
    // Each change of the offer of the menus outside the windows, in order.
    const std::vector<bool>& MenuOffers() const { return m_menuOffers; }
    // The screen's available area is that of the display tests' screen
    // until a test sets another.
    void SetAvailableScreenArea(ScreenArea area) { m_availableArea = area; }

private:
    std::int64_t m_now = 0;
    bool m_quitRequested = false;
    std::function<void()> m_session;
    std::vector<StandardEdit> m_edits;
    std::vector<bool> m_menuOffers;
    ScreenArea m_availableArea{1280, 1024};
    HeadlessDialogs m_dialogs;
};

#pragma once

#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

class Window;

// The user's actions, as a test performs them. Each raises exactly the events
// that the same action raises on screen.
namespace user {

// A click on a button, a check box or a radio button.
void Click(const Ref<Window>& window, std::string_view control);
// Types the text into a field one character at a time at its insertion
// point, replacing the selection.
void Type(const Ref<Window>& window, std::string_view field, std::string_view text);
// Pastes the text into a field at its insertion point, replacing the
// selection, in one edit.
void Paste(const Ref<Window>& window, std::string_view field, std::string_view text);
// Selects part of a field's text; a length of 0 moves the insertion point.
void Select(const Ref<Window>& window, std::string_view field, std::int32_t start, std::int32_t length);
// Chooses the menu item of that Name from the application's menu bar.
void ChooseMenuItem(std::string_view name);
// Types a shortcut such as "Cmd+Q"; false when no item answers to it.
bool TypeShortcut(std::string_view shortcut);
// The window's close box.
void CloseBox(const Ref<Window>& window);
// The window manager's minimise button, and restoring the window from the
// desktop's task bar.
void Minimize(const Ref<Window>& window);
void Restore(const Ref<Window>& window);
void Resize(const Ref<Window>& window, std::int32_t width, std::int32_t height);

}

/*
 * Reads "Cmd+" shortcut texts into a key, and writes a key back as a "Ctrl+" label.
 */
#include "platform/menus/Shortcut.h"

#include <cctype>

std::optional<Shortcut> ParseShortcut(const std::string& text)
{
    constexpr std::string_view prefix = "Cmd+";
    // Exactly five characters with a case-sensitive prefix: "Cmd+o" passes, while "Cmd+" and
    // "cmd+O" do not.
    if (text.size() != prefix.size() + 1 || text.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const auto key = static_cast<unsigned char>(text.back());
    if (!std::isgraph(key))
        return std::nullopt;
    return Shortcut{static_cast<char>(std::toupper(key))};
}

std::string ShortcutLabel(const Shortcut& shortcut)
{
    return std::string("Ctrl+") + shortcut.key;
}

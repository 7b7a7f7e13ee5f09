#pragma once

#include <optional>
#include <string>

// A menu item's key, read from its KeyboardShortcut text: "Cmd+" followed by
// one character. The Command key is the Control key here. Letters name keys,
// so "Cmd+O" and "Cmd+o" are the same key.
struct Shortcut {
    char key = 0; // an upper-case letter, a digit or a punctuation character

    friend bool operator==(const Shortcut&, const Shortcut&) = default;
};

// Nothing for an empty text or one of another form.
std::optional<Shortcut> ParseShortcut(const std::string& text);

// How the key is written for people: "Ctrl+O".
std::string ShortcutLabel(const Shortcut& shortcut);

/*
 * Performs a test user's actions by finding a named control in a window and calling its User entry
 * points, or by sending menu choices and shortcuts through the application object. Typing and
 * pasting both go through ReplaceSelection. It rebuilds the field's text in UTF-32, so that the
 * selection's offsets index whole code points, then hands the new text and insertion point to
 * UserEdit.
 */
#include "platform/headless/UserActions.h"

#include "platform/controls/EditField.h"
#include "platform/menus/MenuItem.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Runtime.h"
#include "platform/windows/Window.h"

#include <QString>

#include <stdexcept>

namespace user {

void Click(const Ref<Window>& window, std::string_view control)
{
    window->ControlNamed<RectControl>(control)->UserClick();
}

namespace {

// What an edit at the field's insertion point does: the text replaces the
// selection, and the insertion point follows it.
void ReplaceSelection(EditField& edit, const std::u32string& text)
{
    std::u32string content = QString::fromStdString(edit.Text()).toStdU32String();
    // Both offsets are clamped to the content, so replace never throws: with "abc", a start of 5
    // becomes 3, and a length of 4 from start 1 becomes 2.
    const auto start = std::min<std::size_t>(static_cast<std::size_t>(edit.SelStart()), content.size());
    const auto length = std::min<std::size_t>(static_cast<std::size_t>(edit.SelLength()), content.size() - start);
    content.replace(start, length, text);
    // The insertion point lands after the inserted text, with nothing selected. Replacing "b" in
    // "abc" (start 1, length 1) with "xy" gives "axyc" and an insertion point of 3.
    edit.UserEdit(QString::fromStdU32String(content).toStdString(), static_cast<std::int32_t>(start + text.size()), 0);
}

std::u32string Characters(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU32String();
}

}

void Type(const Ref<Window>& window, std::string_view field, std::string_view text)
{
    auto edit = window->ControlNamed<EditField>(field);
    // Each code point is its own edit, so the field sees one change per character, and the next
    // character lands where the last edit left the insertion point.
    for (char32_t character : Characters(text))
        ReplaceSelection(*edit, std::u32string(1, character));
}

void Paste(const Ref<Window>& window, std::string_view field, std::string_view text)
{
    ReplaceSelection(*window->ControlNamed<EditField>(field), Characters(text));
}

void Select(const Ref<Window>& window, std::string_view field, std::int32_t start, std::int32_t length)
{
    window->ControlNamed<EditField>(field)->UserSelect(start, length);
}

void ChooseMenuItem(std::string_view name)
{
    auto app = GetAppObject();
    // A missing menu bar or an unknown Name throws rather than doing nothing.
    if (!app || !app->MenuBar())
        throw std::logic_error("no menu bar to choose from");
    // Lookup searches the whole bar depth first, so the first item of that Name in display order
    // is the one chosen.
    auto item = app->MenuBar()->Lookup(std::string(name));
    if (!item)
        throw std::logic_error("no menu item " + std::string(name));
    app->ChooseMenuItem(item);
}

bool TypeShortcut(std::string_view shortcut)
{
    auto key = ParseShortcut(std::string(shortcut));
    auto app = GetAppObject();
    // False when the text is not of the "Cmd+" form, when there is no application object, or when
    // the application's TypeShortcut returns false.
    return key && app && app->TypeShortcut(*key);
}

void CloseBox(const Ref<Window>& window)
{
    window->UserClose();
}

void Minimize(const Ref<Window>& window)
{
    window->UserMinimize();
}

void Restore(const Ref<Window>& window)
{
    window->UserRestore();
}

void Resize(const Ref<Window>& window, std::int32_t width, std::int32_t height)
{
    window->UserResize(width, height);
}

}

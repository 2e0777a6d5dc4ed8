#pragma once

class QWidget;

// Edit ▸ Cut, Copy, Paste and Select All over the widget with the keyboard when that widget holds the
// text itself (a field, a text view, an editable pop-up), has an action of its own on the command's
// keys (a diff's lines copy their chosen text so) or, for Select All, is a list that chooses several
// rows. Those widgets take the keys themselves and answer no command of the window's chain, so the
// menu's items act on them directly.
class VLFocusedWidgetEditing {
public:
    enum class Command { Cut, Copy, Paste, SelectAll };

    // Whether the widget takes the command itself, whether or not it can perform it now.
    static bool takesCommand(Command command, const QWidget* widget);
    static bool canPerform(Command command, const QWidget* widget);
    static void perform(Command command, QWidget* widget);
};

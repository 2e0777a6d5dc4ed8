/*
 * Finds what an editing command would act on in one widget and either checks it or acts on it. The
 * candidates are a line edit, an action of the widget's own, a text view and, for Select All, a
 * list. canPerform and perform try them in the same order, so the target that is asked is the one
 * acted on. No state is kept between calls, and a null widget matches nothing.
 */
#include "VLFocusedWidgetEditing.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

using Command = VLFocusedWidgetEditing::Command;

QLineEdit* lineEditOf(const QWidget* widget)
{
    // The const_cast lets the const queries and perform share this lookup. A null widget casts to
    // null and falls through to the end.
    if (auto* field = qobject_cast<QLineEdit*>(const_cast<QWidget*>(widget)))
        return field;
    // An editable pop-up keeps the focus itself and hands the keys to its field; a plain one has none.
    if (auto* popUp = qobject_cast<const QComboBox*>(widget))
        return popUp->lineEdit();
    return nullptr;
}

// The widget's own action on the command's standard keys.
QAction* ownActionOf(Command command, const QWidget* widget)
{
    // Unlike the casts elsewhere, the loop below dereferences the widget, so null has to stop
    // here.
    if (!widget)
        return nullptr;
    QKeySequence::StandardKey key = QKeySequence::SelectAll;
    switch (command) {
    case Command::Cut:
        key = QKeySequence::Cut;
        break;
    case Command::Copy:
        key = QKeySequence::Copy;
        break;
    case Command::Paste:
        key = QKeySequence::Paste;
        break;
    case Command::SelectAll:
        break;
    }
    // Only the action's primary shortcut is compared, with the platform's first binding for the
    // key. A disabled action is found too; canPerform asks whether it is enabled.
    for (QAction* action : widget->actions())
        if (action->shortcut() == QKeySequence(key))
            return action;
    return nullptr;
}

// A list that chooses several rows: Ctrl+A chooses them all there, as the item does.
QAbstractItemView* multipleSelectionListOf(const QWidget* widget)
{
    auto* list = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(widget));
    // Refusing a list without a model lets canPerform use model() unchecked.
    if (!list || !list->model())
        return nullptr;
    const QAbstractItemView::SelectionMode mode = list->selectionMode();
    return mode == QAbstractItemView::ExtendedSelection || mode == QAbstractItemView::MultiSelection
               ? list
               : nullptr;
}

template <typename TextView> bool canPerformInTextView(Command command, const TextView& view)
{
    switch (command) {
    case Command::Cut:
        return view.textCursor().hasSelection() && !view.isReadOnly();
    case Command::Copy:
        return view.textCursor().hasSelection();
    case Command::Paste:
        return view.canPaste();
    case Command::SelectAll:
        return !view.document()->isEmpty();
    }
    return false;
}

// A field or a text view, which name the commands alike.
template <typename TextView> void performInTextView(Command command, TextView& view)
{
    switch (command) {
    case Command::Cut:
        view.cut();
        break;
    case Command::Copy:
        view.copy();
        break;
    case Command::Paste:
        view.paste();
        break;
    case Command::SelectAll:
        view.selectAll();
        break;
    }
}

} // namespace

bool VLFocusedWidgetEditing::takesCommand(Command command, const QWidget* widget)
{
    // A text widget takes all four commands even when it can't perform them: a read-only field
    // still takes Cut, canPerform then says no, and the menu item is disabled instead of asking
    // the responder chain.
    if (lineEditOf(widget) || qobject_cast<const QTextEdit*>(widget) ||
        qobject_cast<const QPlainTextEdit*>(widget) || ownActionOf(command, widget))
        return true;
    return command == Command::SelectAll && multipleSelectionListOf(widget);
}

bool VLFocusedWidgetEditing::canPerform(Command command, const QWidget* widget)
{
    if (const QLineEdit* field = lineEditOf(widget)) {
        // A password field copies nothing, as its own keys do not.
        const bool showsText = field->echoMode() == QLineEdit::Normal;
        // Each case returns, so once a line edit is found none of the later targets is considered.
        switch (command) {
        case Command::Cut:
            return field->hasSelectedText() && showsText && !field->isReadOnly();
        case Command::Copy:
            return field->hasSelectedText() && showsText;
        case Command::Paste:
            return !field->isReadOnly() && !QApplication::clipboard()->text().isEmpty();
        case Command::SelectAll:
            return !field->text().isEmpty();
        }
    }
    // The widget's own action goes before the text view tests, so it decides even when the widget
    // is a QTextEdit.
    if (const QAction* own = ownActionOf(command, widget))
        return own->isEnabled();
    if (const auto* view = qobject_cast<const QTextEdit*>(widget))
        return canPerformInTextView(command, *view);
    if (const auto* view = qobject_cast<const QPlainTextEdit*>(widget))
        return canPerformInTextView(command, *view);
    // Only rows directly under the view's root index count, since those are what the list shows.
    if (const QAbstractItemView* list =
            command == Command::SelectAll ? multipleSelectionListOf(widget) : nullptr)
        return list->model()->rowCount(list->rootIndex()) > 0;
    return false;
}

void VLFocusedWidgetEditing::perform(Command command, QWidget* widget)
{
    // This check also guards the last branch below, which doesn't look at the command: Copy on a
    // plain list is refused here and so can't end in selectAll().
    if (!canPerform(command, widget))
        return;
    if (QLineEdit* field = lineEditOf(widget)) {
        performInTextView(command, *field);
    } else if (QAction* own = ownActionOf(command, widget)) {
        own->trigger();
    } else if (auto* view = qobject_cast<QTextEdit*>(widget)) {
        performInTextView(command, *view);
    } else if (auto* view = qobject_cast<QPlainTextEdit*>(widget)) {
        performInTextView(command, *view);
    } else if (QAbstractItemView* list = multipleSelectionListOf(widget)) {
        list->selectAll();
    }
}

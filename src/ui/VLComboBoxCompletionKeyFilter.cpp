#include "VLComboBoxCompletionKeyFilter.h"

#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>

VLComboBoxCompletionKeyFilter::VLComboBoxCompletionKeyFilter(QComboBox* comboBox)
    : QObject(comboBox->lineEdit())
{
    // The box holds the keyboard for its line and hands typed keys to the line past any filter on it;
    // the line gets them itself only when given the focus directly.
    comboBox->installEventFilter(this);
    comboBox->lineEdit()->installEventFilter(this);
}

bool VLComboBoxCompletionKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    const auto* box = qobject_cast<QComboBox*>(watched);
    auto* field = box ? box->lineEdit() : qobject_cast<QLineEdit*>(watched);
    if (!field || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // A completion the user typed towards is selected after the typed start, and stays.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && field->selectionStart() == 0)
        field->deselect();
    if (key == Qt::Key_Escape) {
        // The suggested rest after what was typed goes first; a preset selected whole is no suggestion,
        // and Escape then cancels.
        const QCompleter* completer = field->completer();
        const int typed = field->selectionStart();
        if (completer && typed > 0 && typed + field->selectedText().size() == field->text().size() &&
            completer->completionPrefix() == field->text().left(typed)) {
            field->del();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

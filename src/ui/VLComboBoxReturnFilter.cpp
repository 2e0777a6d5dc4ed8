#include "VLComboBoxReturnFilter.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

VLComboBoxReturnFilter::VLComboBoxReturnFilter(QComboBox* comboBox)
    : QObject(comboBox->lineEdit())
{
    comboBox->lineEdit()->installEventFilter(this);
}

bool VLComboBoxReturnFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A completion the user typed towards is selected after the typed start, and stays.
        if (auto* field = qobject_cast<QLineEdit*>(watched);
            field && (key == Qt::Key_Return || key == Qt::Key_Enter) && field->selectionStart() == 0)
            field->deselect();
    }
    return QObject::eventFilter(watched, event);
}

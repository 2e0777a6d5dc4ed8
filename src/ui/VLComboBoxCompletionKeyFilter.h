#pragma once

#include <QObject>

class QComboBox;

// Return and Escape in an editable combo box of a sheet act on its text as shown. Over text selected from its
// start (a preset, or what Tab selected) the box's inline completion takes the selection for a completion of
// its own and puts its current completion, the first item when nothing was typed, in its place; and Escape
// over a suggested rest would cancel the sheet and lose what was typed.
class VLComboBoxCompletionKeyFilter : public QObject {
    Q_OBJECT
public:
    // Installed on the box and its line edit, which owns it.
    explicit VLComboBoxCompletionKeyFilter(QComboBox* comboBox);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

#pragma once

#include <QObject>

class QComboBox;

// Return in an editable combo box takes its text as shown. Over text selected from its start (a preset,
// or what Tab selected) the box's inline completion takes the selection for a completion of its own and
// puts its current completion, the first item when nothing was typed, in its place.
class VLComboBoxReturnFilter : public QObject {
    Q_OBJECT
public:
    // Installed on the box's line edit, which owns it.
    explicit VLComboBoxReturnFilter(QComboBox* comboBox);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

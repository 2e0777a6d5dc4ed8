#pragma once

#include "VLSettingsCellView.h"

class QCheckBox;
class VLSettingsCheckboxValueItem;

// The cell of a checkbox row: a toggle stores the new state in the item, then sends the item's
// action to its target with this cell as sender.
class VLSettingsCheckboxValueCellView : public VLSettingsCellView {
    Q_OBJECT
public:
    using VLSettingsCellView::VLSettingsCellView;

    VLSettingsCheckboxValueItem* checkboxItem() const;
    QCheckBox* checkbox() const { return m_checkbox; }

protected:
    QWidget* makeValueView() override;

private:
    void selectionDidChange(bool checked);

    QCheckBox* m_checkbox = nullptr;
};

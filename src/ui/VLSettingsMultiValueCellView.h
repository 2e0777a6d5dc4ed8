#pragma once

#include "VLSettingsCellView.h"

#include <QVariant>

class QComboBox;
class VLSettingsMultiValueItem;

// The cell of a pop-up row: it starts at the item's preselected object; a choice makes the chosen
// object the selected one, then sends the item's action to its target with this cell as sender.
class VLSettingsMultiValueCellView : public VLSettingsCellView {
    Q_OBJECT
public:
    using VLSettingsCellView::VLSettingsCellView;

    VLSettingsMultiValueItem* multiValueItem() const;
    QComboBox* popUpButton() const { return m_popUpButton; }
    const QVariant& selectedObject() const { return m_selectedObject; }

protected:
    QWidget* makeValueView() override;

private:
    void selectionDidChange(int index);

    QComboBox* m_popUpButton = nullptr;
    QVariant m_selectedObject;
};

/*
 * Builds the checkbox of a settings row from its item and carries toggles back: the new state goes
 * into the item first, then the action goes to the target. An item of another type gives an empty,
 * unchecked box whose toggles are ignored.
 */
#include "VLSettingsCheckboxValueCellView.h"

#include "KDResponder.h"
#include "VLElidingCheckBox.h"
#include "VLSettingsCheckboxValueItem.h"

VLSettingsCheckboxValueItem* VLSettingsCheckboxValueCellView::checkboxItem() const
{
    return dynamic_cast<VLSettingsCheckboxValueItem*>(item().get());
}

QWidget* VLSettingsCheckboxValueCellView::makeValueView()
{
    const VLSettingsCheckboxValueItem* checkboxItem = this->checkboxItem();
    // Its text gives way as the other rows' values do, so that the row keeps inside a narrow page.
    m_checkbox = new VLElidingCheckBox(checkboxItem ? checkboxItem->textValue() : QString(), this);
    m_checkbox->setObjectName(QStringLiteral("checkbox"));
    m_checkbox->setChecked(checkboxItem && checkboxItem->value());
    m_checkbox->setEnabled(item()->isEnabled());
    // Connected only after setChecked, which emits toggled for an item that starts checked and
    // would send the action while the row is built.
    connect(m_checkbox, &QCheckBox::toggled, this, &VLSettingsCheckboxValueCellView::selectionDidChange);
    return m_checkbox;
}

void VLSettingsCheckboxValueCellView::selectionDidChange(bool checked)
{
    VLSettingsCheckboxValueItem* checkboxItem = this->checkboxItem();
    if (!checkboxItem)
        return;
    checkboxItem->setValue(checked);
    if (checkboxItem->target() && !checkboxItem->action().isEmpty())
        checkboxItem->target()->performAction(checkboxItem->action(), this);
}

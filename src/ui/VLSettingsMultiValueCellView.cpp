/*
 * Shows an item's choices in a combo box and reports the user's pick. The choices come from two
 * parallel lists, titles and objects, matched by index. The picked object is kept in the cell, not
 * written to the item, before the action is sent with the cell as sender.
 */
#include "VLSettingsMultiValueCellView.h"

#include "KDResponder.h"
#include "VLSettingsMultiValueItem.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QStandardItemModel>

VLSettingsMultiValueItem* VLSettingsMultiValueCellView::multiValueItem() const
{
    return dynamic_cast<VLSettingsMultiValueItem*>(item().get());
}

QWidget* VLSettingsMultiValueCellView::makeValueView()
{
    m_popUpButton = new QComboBox(this);
    m_popUpButton->setObjectName(QStringLiteral("popUpButton"));
    m_popUpButton->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_popUpButton->setEnabled(item()->isEnabled());
    if (const VLSettingsMultiValueItem* multiValueItem = this->multiValueItem()) {
        const QVariantList& objects = multiValueItem->contentObjects();
        auto* entries = qobject_cast<QStandardItemModel*>(m_popUpButton->model());
        for (qsizetype index = 0; index < objects.size(); ++index) {
            // The objects set the number of entries; value() gives an empty title where the titles
            // run out.
            m_popUpButton->addItem(multiValueItem->contentValues().value(index), objects.at(index));
            if (entries && multiValueItem->disabledObjects().contains(objects.at(index)))
                entries->item(int(index))->setEnabled(false);
        }
        m_selectedObject = multiValueItem->preselectedObject();
        // An object at position 2 selects entry 2; one not in the list gives -1, which leaves
        // nothing selected.
        m_popUpButton->setCurrentIndex(int(objects.indexOf(m_selectedObject)));
    }
    // Unlike currentIndexChanged, activated comes only from the user, also when the same entry is
    // picked again.
    connect(m_popUpButton, &QComboBox::activated, this, &VLSettingsMultiValueCellView::selectionDidChange);
    auto* box = new QWidget(this);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_popUpButton);
    layout->addStretch(1);
    return box;
}

void VLSettingsMultiValueCellView::selectionDidChange(int index)
{
    VLSettingsMultiValueItem* multiValueItem = this->multiValueItem();
    if (!multiValueItem || index < 0)
        return;
    m_selectedObject = m_popUpButton->itemData(index);
    if (multiValueItem->target() && !multiValueItem->action().isEmpty())
        multiValueItem->target()->performAction(multiValueItem->action(), this);
}

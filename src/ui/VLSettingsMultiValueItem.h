#pragma once

#include "VLSettingsItem.h"

#include <QStringList>
#include <QVariantList>

// A titled pop-up: one entry per content object, titled by the content value of the same index.
// After the user chooses an entry the action is sent to the target with the cell as sender.
class VLSettingsMultiValueItem : public VLSettingsItem {
public:
    using VLSettingsItem::VLSettingsItem;
    QString type() const override { return QStringLiteral("VLSettingsMultiValueCellView"); }

    const QVariantList& contentObjects() const { return m_contentObjects; }
    const QStringList& contentValues() const { return m_contentValues; }
    void setContent(const QVariantList& objects, const QStringList& values)
    {
        m_contentObjects = objects;
        m_contentValues = values;
    }
    // Entries shown but not chosen, as a command that cannot run now.
    const QVariantList& disabledObjects() const { return m_disabledObjects; }
    void setDisabledObjects(const QVariantList& objects) { m_disabledObjects = objects; }
    const QVariant& preselectedObject() const { return m_preselectedObject; }
    void setPreselectedObject(const QVariant& object) { m_preselectedObject = object; }
    KDResponder* target() const { return m_target; }
    const QString& action() const { return m_action; }
    void setTarget(KDResponder* target, const QString& action)
    {
        m_target = target;
        m_action = action;
    }

private:
    QVariantList m_contentObjects;
    QStringList m_contentValues;
    QVariantList m_disabledObjects;
    QVariant m_preselectedObject;
    QString m_action;
    KDResponder* m_target = nullptr;
};

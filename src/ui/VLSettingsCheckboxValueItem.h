#pragma once

#include "VLSettingsItem.h"

// A titled checkbox. After the user toggles it, the item holds the new state and the action is
// sent to the target with the cell as sender; without either nothing is sent.
class VLSettingsCheckboxValueItem : public VLSettingsItem {
public:
    using VLSettingsItem::VLSettingsItem;
    QString type() const override { return QStringLiteral("VLSettingsCheckboxValueCellView"); }

    const QString& textValue() const { return m_textValue; }
    void setTextValue(const QString& text) { m_textValue = text; }
    bool value() const { return m_value; }
    void setValue(bool value) { m_value = value; }
    KDResponder* target() const { return m_target; }
    const QString& action() const { return m_action; }
    void setTarget(KDResponder* target, const QString& action)
    {
        m_target = target;
        m_action = action;
    }

private:
    QString m_textValue;
    QString m_action;
    KDResponder* m_target = nullptr;
    bool m_value = false;
};

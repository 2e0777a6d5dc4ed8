#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class KDResponder;

// One row of a settings table: a title, the layouts that show it and the buttons it offers. A
// button, always shown, sends its command to its target with the button as sender; the button answers the
// item's represented object under the property "representedObject".
class VLSettingsItem {
public:
    struct Action {
        QString title;
        QString selector;
        KDResponder* target = nullptr;
    };

    explicit VLSettingsItem(const QString& title) : m_title(title) {}
    virtual ~VLSettingsItem() = default;

    const QString& title() const { return m_title; }
    // The identifier of the cell layout (its class name).
    virtual QString type() const = 0;
    // The identifier of the row layout; empty: the default row.
    virtual QString rowViewIdentifier() const { return {}; }
    virtual double viewHeight() const;
    virtual bool isGroupItem() const { return false; }

    const QVariant& representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant& object) { m_representedObject = object; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    void addActionWithTitle(const QString& title, const QString& selector, KDResponder* target);
    const QList<Action>& actions() const { return m_actions; }

private:
    QString m_title;
    QVariant m_representedObject;
    QList<Action> m_actions;
    bool m_enabled = true;
};

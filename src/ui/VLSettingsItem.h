#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QVariant>

class KDResponder;

// One row of a settings table: a title, the cell that shows it and the buttons it offers. A button
// sends its command to its target, or along the responder chain of the table's window without one,
// with the button as sender; the button answers the item's represented object under the property
// "representedObject". Buttons that hide automatically fade in while the pointer is over the row.
class VLSettingsItem {
public:
    struct Action {
        QString title;
        QString selector;
        KDResponder* target = nullptr;
    };

    explicit VLSettingsItem(const QString& title)
        : m_title(title)
    {
    }
    virtual ~VLSettingsItem() = default;

    const QString& title() const { return m_title; }
    // The identifier of the cell (its class name).
    virtual QString type() const = 0;
    // The identifier of the row view; empty: the default row.
    virtual QString rowViewIdentifier() const { return {}; }
    // The row's height comes from its cell's kind, never from its text.
    virtual double viewHeight() const { return 34; }
    // Shown before the value; none by default.
    virtual QIcon image() const { return {}; }
    // Even a group heading is laid out as an ordinary row.
    bool isGroupItem() const { return false; }
    bool automaticallyHidesActions() const { return m_automaticallyHidesActions; }
    void setAutomaticallyHidesActions(bool hides) { m_automaticallyHidesActions = hides; }

    const QVariant& representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant& object) { m_representedObject = object; }
    // A disabled value is drawn in the disabled colour; its buttons still act.
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    void addActionWithTitle(const QString& title, const QString& selector, KDResponder* target = nullptr);
    const QList<Action>& actions() const { return m_actions; }

private:
    QString m_title;
    QVariant m_representedObject;
    QList<Action> m_actions;
    bool m_enabled = true;
    bool m_automaticallyHidesActions = true;
};

#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QAction;

// Decides whether menu items, toolbar items and other items are enabled, by a registry from the
// item's command name (its QAction objectName, such as "openInFinder:") to a validation of the
// subclass. Subclasses fill the registry in registerActions, which runs on first use so that every
// level of a subclass chain takes part. Main thread only.
class VLActionSenderValidator {
public:
    using ValidationAction = std::function<bool(QAction* item)>;

    virtual ~VLActionSenderValidator() = default;

    // A later registration of the same action replaces the earlier one.
    void registerAction(const QString& action, ValidationAction validationAction);
    void unregisterAction(const QString& action);

    bool canValidateUserInterfaceItem(QAction* userInterfaceItem);
    // False for an item whose action is not registered.
    bool validateUserInterfaceItem(QAction* userInterfaceItem);
    bool canValidateMenuItem(QAction* menuItem) { return canValidateUserInterfaceItem(menuItem); }
    bool validateMenuItem(QAction* menuItem) { return validateUserInterfaceItem(menuItem); }
    bool canValidateToolbarItem(QAction* toolbarItem) { return canValidateUserInterfaceItem(toolbarItem); }
    bool validateToolbarItem(QAction* toolbarItem) { return validateUserInterfaceItem(toolbarItem); }

protected:
    virtual void registerActions() = 0;

private:
    const QHash<QString, ValidationAction>& registeredActions();

    QHash<QString, ValidationAction> m_registeredActions;
    bool m_actionsRegistered = false;
};

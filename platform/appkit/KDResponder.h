#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QAction;
class QObject;

// An object of the responder chain: it answers commands by name ("fetch:"), runs them and decides
// whether an item of such a command is enabled now. Main thread only.
class KDResponder {
public:
    using ActionHandler = std::function<void(QObject* sender)>;

    virtual ~KDResponder() = default;

    bool respondsToAction(const QString& action) const { return m_actions.contains(action); }
    // False when the responder does not answer the action.
    bool performAction(const QString& action, QObject* sender);
    // Asked only for actions the responder answers; the base enables them all.
    virtual bool validateUserInterfaceItem(QAction* item);

protected:
    // A later registration of the same action replaces the earlier one.
    void registerAction(const QString& action, ActionHandler handler);

private:
    QHash<QString, ActionHandler> m_actions;
};

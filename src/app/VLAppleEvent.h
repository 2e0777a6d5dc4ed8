#pragma once

#include <QStringList>

// The actions a URL of the application's schemes can ask for.
enum class VLAppleEventAction : qint64 {
    OpenRepository = 3,
    AuthorizedServiceAccount = 5,
    ShowServices = 6,
    ShowRepositoriesManager = 7,
    ShowRepository = 8,
};

// A parsed URL event: what to do and with which arguments.
class VLAppleEvent {
public:
    VLAppleEvent(qint64 action, QStringList arguments);

    qint64 action() const { return m_action; }
    const QStringList& arguments() const { return m_arguments; }

private:
    qint64 m_action;
    QStringList m_arguments;
};

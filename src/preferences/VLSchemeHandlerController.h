#pragma once

#include "Error.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class OperationQueue;

// The applications that handle links of one URL scheme: the desktop entries of the XDG data
// folders that name "x-scheme-handler/<scheme>", and the desktop's default among them, read and
// set with xdg-mime off the main thread. Handlers run on the main queue, unless the controller is
// gone by then.
class VLSchemeHandlerController {
public:
    struct Handler {
        QString desktopEntry; // "org.example.Client.desktop"
        QString name;
        bool operator==(const Handler&) const = default;
    };
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    explicit VLSchemeHandlerController(QString scheme);
    ~VLSchemeHandlerController();

    const QString& scheme() const { return m_scheme; }
    // By name; the default is empty when the desktop names none.
    const QList<Handler>& handlers() const { return m_handlers; }
    const QString& defaultHandler() const { return m_defaultHandler; }

    void reload(CompletionHandler completionHandler);
    void setDefaultHandler(const QString& desktopEntry, CompletionHandler completionHandler);

    // The entries of the data folders, the user's first, that name the scheme; an entry of an
    // earlier folder hides one of the same name in a later folder.
    static QList<Handler> handlersForScheme(const QString& scheme);

private:
    const QString m_scheme;
    QList<Handler> m_handlers;
    QString m_defaultHandler;
    std::unique_ptr<OperationQueue> m_queue;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

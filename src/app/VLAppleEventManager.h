#pragma once

#include "VLAppleEventURLHandler.h"

#include <QList>
#include <memory>

// The registered URL handlers, asked in the order of registration. Main thread only.
class VLAppleEventManager {
public:
    static VLAppleEventManager& sharedManager();

    void addAppleEventURLHandler(std::shared_ptr<VLAppleEventURLHandler> handler);
    void removeAllAppleEventURLHandlers();
    const QList<std::shared_ptr<VLAppleEventURLHandler>>& appleEventURLHandlers() const { return m_handlers; }

    // The event of the first handler that can handle the URL.
    std::optional<VLAppleEvent> eventFromURL(const QUrl& url) const;

private:
    QList<std::shared_ptr<VLAppleEventURLHandler>> m_handlers;
};

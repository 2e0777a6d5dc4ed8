#pragma once

#include "KDRESTAPIRequest.h"

#include <QUrl>

// One request of a hosting-API client: the address it asked and a cancel that may come from any
// thread. A cancelled request completes without a response.
class HostingAPIRequest {
public:
    explicit HostingAPIRequest(QUrl URL)
        : m_URL(std::move(URL))
    {
    }

    const QUrl& URL() const { return m_URL; }
    void cancel() { m_transport.cancel(); }
    bool isCancelled() const { return m_transport.isCancelled(); }
    const KDRESTAPIRequest& transport() const { return m_transport; }

private:
    QUrl m_URL;
    KDRESTAPIRequest m_transport;
};

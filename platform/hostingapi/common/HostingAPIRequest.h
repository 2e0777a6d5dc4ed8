#pragma once

#include "KDRESTAPIRequest.h"

#include <QByteArray>
#include <QUrl>
#include <utility>

// One request of a hosting-API client: the address it asked and a cancel that may come from any
// thread. A cancelled request completes without a response.
class HostingAPIRequest {
public:
    // The address as the request sends it, encoded; empty for a call that cannot be made.
    explicit HostingAPIRequest(QByteArray address)
        : m_address(std::move(address))
    {
    }

    // The address as sent, for a progress line or an error.
    QUrl URL() const { return QUrl::fromEncoded(m_address, QUrl::StrictMode); }
    void cancel() { m_transport.cancel(); }
    bool isCancelled() const { return m_transport.isCancelled(); }
    const KDRESTAPIRequest& transport() const { return m_transport; }

private:
    const QByteArray m_address;
    KDRESTAPIRequest m_transport;
};

#pragma once

#include "KDRESTAPIClient.h"
#include "KDRESTAPIRequest.h"

#include <QStringList>
#include <QUrl>

// One request of a hosting-API client: the address it asked and a cancel that may come from any
// thread. A cancelled request completes without a response.
class HostingAPIRequest {
public:
    HostingAPIRequest(KDRESTAPIClient transport, QStringList path, KDRESTAPIClient::Query query)
        : m_client(std::move(transport))
        , m_path(std::move(path))
        , m_query(std::move(query))
    {
    }

    // The address as sent. The worker builds its own for the request, so this one is built only
    // when asked (a progress line, an error), on any thread.
    QUrl URL() const
    {
        return QUrl::fromEncoded(m_client.addressForPath(m_path, m_query, nullptr), QUrl::StrictMode);
    }
    void cancel() { m_transport.cancel(); }
    bool isCancelled() const { return m_transport.isCancelled(); }
    const KDRESTAPIRequest& transport() const { return m_transport; }

private:
    const KDRESTAPIClient m_client;
    const QStringList m_path;
    const KDRESTAPIClient::Query m_query;
    KDRESTAPIRequest m_transport;
};

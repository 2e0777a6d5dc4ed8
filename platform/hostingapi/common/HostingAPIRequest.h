#pragma once

#include "KDRESTAPIRequest.h"

#include <QByteArray>
#include <QUrl>
#include <functional>
#include <vector>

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
    // Runs the caller's work that need not hold the request up (its progress line, say). A request
    // that the calling thread is still to send itself (HostingAPIClient::performRequestsOnThisThread)
    // runs it there once its transfer has begun, while the answer is awaited, and before the answer
    // is handled; any other runs it at once. Call it on the thread that started the request.
    void whileAwaitingAnswer(std::function<void()> work);

private:
    friend class HostingAPIClient;
    // Set where the request is made, on the thread that will also send it; cleared once it is sent.
    bool m_isSentByCallingThread = false;
    std::vector<std::function<void()>> m_workWhileAwaitingAnswer;
    void runWorkWhileAwaitingAnswer();

    const QByteArray m_address;
    KDRESTAPIRequest m_transport;
};

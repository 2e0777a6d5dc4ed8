#pragma once

#include "KDNetworkLibrary.h"

class QNetworkAccessManager;

// The network library over Qt's network module; built as the library Velto loads at first use.
class KDQtNetworkLibrary : public KDNetworkLibrary {
public:
    void download(const QUrl& url, qint64 maximumSize, std::chrono::milliseconds timeout,
                  DownloadCompletion completion) override;
    void fetchServerPublicKey(const QString& host, quint16 port, std::chrono::milliseconds timeout,
                              PublicKeyCompletion completion) override;
    std::optional<bool> isReachable() override;
    std::optional<bool> followReachability(QObject* context, ReachabilityHandler handler) override;

private:
    QNetworkAccessManager* network();
    QNetworkAccessManager* m_network = nullptr; // owned by the application object
};

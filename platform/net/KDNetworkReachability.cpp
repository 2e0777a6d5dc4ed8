#include "KDNetworkReachability.h"

#include <QCoreApplication>
#include <QHostInfo>
#include <QNetworkInformation>

namespace {

KDNetworkReachability::Checker& installedChecker()
{
    static KDNetworkReachability::Checker checker;
    return checker;
}

bool systemSaysDisconnected()
{
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = loaded ? QNetworkInformation::instance() : nullptr;
    return information && information->reachability() == QNetworkInformation::Reachability::Disconnected;
}

} // namespace

void KDNetworkReachability::checkNetworkReachabilityForHost(const QString& host,
                                                            CompletionHandler completionHandler)
{
    if (const Checker& checker = installedChecker()) {
        checker(host, std::move(completionHandler));
        return;
    }
    if (host.isEmpty() || systemSaysDisconnected()) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [completionHandler = std::move(completionHandler)] { completionHandler(false); },
            Qt::QueuedConnection);
        return;
    }
    QHostInfo::lookupHost(host, QCoreApplication::instance(),
                          [completionHandler = std::move(completionHandler)](const QHostInfo& info) {
                              completionHandler(info.error() == QHostInfo::NoError &&
                                                !info.addresses().isEmpty());
                          });
}

void KDNetworkReachability::setChecker(Checker checker)
{
    installedChecker() = std::move(checker);
}

#include "KDNetworkReachability.h"

#include "KDNetworkLibrary.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QUrl>
#include <netdb.h>

namespace {

KDNetworkReachability::Checker& installedChecker()
{
    static KDNetworkReachability::Checker checker;
    return checker;
}

// Without the network library the state is unknown, as in a container: the lookup decides.
bool systemSaysDisconnected()
{
    KDNetworkLibrary* library = KDNetworkLibrary::shared(nullptr);
    return library && library->isReachable() == false;
}

// The resolver blocks, so it runs on a pool thread.
void lookUpHost(const QString& host, KDNetworkReachability::CompletionHandler completionHandler)
{
    QThreadPool::globalInstance()->start(
        [name = QUrl::toAce(host), completionHandler = std::move(completionHandler)]() mutable {
            addrinfo hints{};
            hints.ai_socktype = SOCK_STREAM;
            addrinfo* addresses = nullptr;
            const bool found = !name.isEmpty() && ::getaddrinfo(name.constData(), nullptr, &hints, &addresses) == 0;
            if (addresses)
                ::freeaddrinfo(addresses);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [found, completionHandler = std::move(completionHandler)] { completionHandler(found); },
                Qt::QueuedConnection);
        });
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
    lookUpHost(host, std::move(completionHandler));
}

void KDNetworkReachability::setChecker(Checker checker)
{
    installedChecker() = std::move(checker);
}

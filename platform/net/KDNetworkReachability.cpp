/*
 * Tells whether a host can be reached by asking an installed checker or, without one, the system's
 * network state and then the resolver. Both public calls meet in check(), which leaves the lookup
 * to a pool thread because ssh and the resolver block. Its answers are queued to the application
 * object, so the handler never runs inside the call that asked. An installed checker gets the
 * handler itself and decides when to call it.
 */
#include "KDNetworkReachability.h"

#include "KDNetworkLibrary.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThreadPool>
#include <QUrl>
#include <netdb.h>
#include <optional>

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
    // An empty optional does not equal false, so only a known "no" counts as disconnected and an
    // unknown state goes on to the lookup.
    return library && library->isReachable() == false;
}

bool resolves(const QString& host)
{
    // toAce() turns an international name into its ASCII form and gives nothing for a name that is
    // not valid, which then counts as not found.
    const QByteArray name = QUrl::toAce(host);
    addrinfo hints{};
    // One socket type keeps the resolver from listing each address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const bool found = !name.isEmpty() && ::getaddrinfo(name.constData(), nullptr, &hints, &addresses) == 0;
    if (addresses)
        ::freeaddrinfo(addresses);
    return found;
}

// The host ssh connects to for the name, by its configuration; none when it goes through another.
// A name ssh refuses, or no ssh, leaves the name itself.
std::optional<QString> hostSSHConnectsTo(const QString& host)
{
    QProcess ssh;
    ssh.setStandardInputFile(QProcess::nullDevice());
    // The "--" ends ssh's options, so a host that begins with a dash is still read as a name.
    ssh.start(QStringLiteral("ssh"), {QStringLiteral("-G"), QStringLiteral("--"), host});
    // An ssh that cannot start ends up here as well, and one still running after ten seconds is
    // killed before the QProcess goes away.
    if (!ssh.waitForFinished(10000) || ssh.exitStatus() != QProcess::NormalExit || ssh.exitCode() != 0) {
        ssh.kill();
        ssh.waitForFinished(1000);
        return host;
    }
    QString hostName = host;
    for (const QByteArray& line : ssh.readAllStandardOutput().split('\n')) {
        const QString text = QString::fromUtf8(line).trimmed();
        const QString key = text.section(QLatin1Char(' '), 0, 0);
        // The value is all that follows the first space: "proxycommand nc %h %p" gives "nc %h %p".
        const QString value = text.section(QLatin1Char(' '), 1);
        if ((key == QLatin1String("proxyjump") || key == QLatin1String("proxycommand")) &&
            value.compare(QLatin1String("none"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        if (key == QLatin1String("hostname") && !value.isEmpty())
            hostName = value;
    }
    return hostName;
}

void answerOnMainThread(KDNetworkReachability::CompletionHandler completionHandler, bool reachable)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [reachable, completionHandler = std::move(completionHandler)] { completionHandler(reachable); },
        Qt::QueuedConnection);
}

// The resolver and ssh block, so they run on a pool thread.
void lookUpHost(const QString& host, bool asSSHDoes,
                KDNetworkReachability::CompletionHandler completionHandler)
{
    QThreadPool::globalInstance()->start(
        [host, asSSHDoes, completionHandler = std::move(completionHandler)]() mutable {
            // No target means that ssh goes through another host, which is answered as reachable
            // without a lookup.
            const std::optional<QString> target = asSSHDoes ? hostSSHConnectsTo(host) : host;
            answerOnMainThread(std::move(completionHandler), !target || resolves(*target));
        });
}

void check(const QString& host, bool asSSHDoes, KDNetworkReachability::CompletionHandler completionHandler)
{
    // The checker comes before the test for an empty host, and is not told whether ssh was meant.
    if (const KDNetworkReachability::Checker& checker = installedChecker()) {
        checker(host, std::move(completionHandler));
        return;
    }
    if (host.isEmpty() || systemSaysDisconnected()) {
        answerOnMainThread(std::move(completionHandler), false);
        return;
    }
    lookUpHost(host, asSSHDoes, std::move(completionHandler));
}

} // namespace

void KDNetworkReachability::checkNetworkReachabilityForHost(const QString& host,
                                                            CompletionHandler completionHandler)
{
    check(host, false, std::move(completionHandler));
}

void KDNetworkReachability::checkNetworkReachabilityForSSHHost(const QString& host,
                                                               CompletionHandler completionHandler)
{
    check(host, true, std::move(completionHandler));
}

void KDNetworkReachability::setChecker(Checker checker)
{
    // No lock guards the checker, so it has to be set on the thread that starts the checks.
    installedChecker() = std::move(checker);
}

/*
 * Runs two timers, one for the first check after a start and one for the repeated checks, both
 * leading to fetchRemotes. That method skips remotes fetched recently enough, asks whether the
 * host of each remaining one is reachable, and fetches from the callback. Observers of the
 * interval and of the repository compare the new value with the one kept at the last start and
 * restart the timers only on a real difference.
 */
#include "VLGitAutoFetchController.h"

#include "KDNetworkReachability.h"
#include "VLGeneralDefaults.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryObserver.h"
#include "VLGitURLHelpers.h"
#include "VLTransferRepositoryCommands.h"
#include "VLUserDefaultsKeyObserver.h"

#include "Assert.h"
#include "UserDefaults.h"

VLGitAutoFetchController::VLGitAutoFetchController(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    // Otherwise the first check would repeat at the short initial delay.
    m_initialFetchTimer.setSingleShot(true);
    QObject::connect(&m_initialFetchTimer, &QTimer::timeout, [this] {
        m_initialFetchComplete = true;
        fetchRemotes();
    });
    QObject::connect(&m_fetchTimer, &QTimer::timeout, [this] { fetchRemotes(); });
}

VLGitAutoFetchController::~VLGitAutoFetchController() = default;

double VLGitAutoFetchController::fetchTimeIntervalFromUserDefaults()
{
    return UserDefaults::standardUserDefaults()
        .value(QString::fromLatin1(VLUserDefaultsAutoFetchTimeInterval))
        .toDouble();
}

void VLGitAutoFetchController::startAutoFetchingRemotes()
{
    VL_ASSERT_MAIN_THREAD();
    if (m_autoFetching)
        return;
    m_fetchTimeInterval = fetchTimeIntervalFromUserDefaults();
    // The observers are created here and not in the constructor because weak_from_this() gives an
    // empty pointer until a shared_ptr owns the controller.
    if (!m_repositoryObserver)
        m_repositoryObserver =
            VLGitRepositoryObserver::observerWithRepository(m_repository, weak_from_this());
    if (!m_userDefaultsObserver)
        m_userDefaultsObserver = std::make_unique<VLUserDefaultsKeyObserver>(
            weak_from_this(), QStringList{QString::fromLatin1(VLUserDefaultsAutoFetchTimeInterval)});
    // Both stay on at the interval 0, so that choosing another interval starts the timers.
    if (!m_repositoryObserver->isObserving())
        m_repositoryObserver->startObserving();
    if (!m_userDefaultsObserver->isObserving())
        m_userDefaultsObserver->startObserving();
    // Serves both as the list to fetch and as the baseline for repositoryDidUpdateRemotes, so it
    // is filled even when the interval is 0.
    m_remotesToFetch = fetchableRemotes();
    // m_autoFetching stays false here, so a later start with another interval gets past the guard
    // at the top.
    if (m_fetchTimeInterval == 0)
        return;
    m_initialFetchTimer.stop();
    if (!m_initialFetchComplete)
        m_initialFetchTimer.start(m_initialFetchDelay);
    m_fetchTimer.start(m_checkTimeInterval);
    m_autoFetching = true;
}

void VLGitAutoFetchController::stopAutoFetchingRemotes()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_autoFetching)
        return;
    m_repositoryObserver->stopObserving();
    m_userDefaultsObserver->stopObserving();
    m_initialFetchTimer.stop();
    m_fetchTimer.stop();
    m_autoFetching = false;
    // Makes the next start wait for the initial delay again before its first check.
    m_initialFetchComplete = false;
}

void VLGitAutoFetchController::restartAutoFetchingRemotes()
{
    stopAutoFetchingRemotes();
    startAutoFetchingRemotes();
}

void VLGitAutoFetchController::userDefaultsDidChangeKey(const QString&, const QVariantMap&)
{
    // m_fetchTimeInterval is the value read at the last start. A restart also resets the timers,
    // so an unchanged interval must not cause one.
    if (fetchTimeIntervalFromUserDefaults() != m_fetchTimeInterval)
        restartAutoFetchingRemotes();
}

void VLGitAutoFetchController::repositoryDidUpdateRemotes(const Notification&)
{
    // Compares the remotes by pointer and in order. A new URL on the same remote object needs no
    // restart, since fetchRemotes reads the URL at each check.
    if (fetchableRemotes() != m_remotesToFetch)
        restartAutoFetchingRemotes();
}

QList<std::shared_ptr<VLGitRemote>> VLGitAutoFetchController::fetchableRemotes() const
{
    QList<std::shared_ptr<VLGitRemote>> remotes;
    for (const auto& remote : m_repository->allRemotes())
        if (!remote->skipsFetchAll())
            remotes.append(remote);
    return remotes;
}

void VLGitAutoFetchController::fetchRemotes()
{
    VL_ASSERT_MAIN_THREAD();
    const QDateTime now = m_clock();
    for (const auto& remote : m_remotesToFetch) {
        const QDateTime lastFetched = remote->lastFetchedDate();
        // The age is in seconds and must exceed the interval. At an interval of 300, a remote
        // fetched 300 s ago is skipped and one fetched 320 s ago goes on. An invalid date counts
        // as never fetched.
        if (lastFetched.isValid() && double(lastFetched.msecsTo(now)) / 1000.0 <= m_fetchTimeInterval)
            continue;
        // A path or file URL has no host: nothing that a background fetch would bring up to date.
        const QUrl url = VLGitURLHelpers::URLWithGitURLString(remote->url());
        const QString host = url.host();
        if (host.isEmpty())
            continue;
        // The answer may come after the controller is gone, so the callback holds it weakly; the
        // remote is held strongly.
        const std::weak_ptr<VLGitAutoFetchController> weakSelf = weak_from_this();
        auto fetchIfReachable = [weakSelf, remote](bool reachable) {
            const auto self = weakSelf.lock();
            // Looks at the state again at the time of the answer: fetching may have been stopped,
            // or the remote may have lost its repository, since the question was asked.
            if (!self || !reachable || !self->m_autoFetching || !remote->repository())
                return;
            VLTransferRepositoryCommands::forRepository(self->m_repository).autoFetchRemote(remote);
        };
        // An ssh host may be an alias of the user's ssh configuration, which no resolver knows: such
        // a remote was never fetched automatically, and nothing said so.
        if (VLGitURLHelpers::isSSHProtocol(url))
            KDNetworkReachability::checkNetworkReachabilityForSSHHost(host, std::move(fetchIfReachable));
        else
            KDNetworkReachability::checkNetworkReachabilityForHost(host, std::move(fetchIfReachable));
    }
}

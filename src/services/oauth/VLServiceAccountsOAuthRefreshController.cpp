/*
 * Keeps the access tokens of OAuth accounts fresh: a pass over the configured accounts starts a
 * refresh for each one that qualifies and whose token is due. Passes come from a repeating timer,
 * from the network's return and from a single-shot timer set for the earliest due time. Refreshes
 * run on an operation queue and hand their results back to the main thread, where the running
 * refreshes and token lives are kept. After start, the first pass that finds a qualifying account
 * also begins to follow the network state.
 */
#include "VLServiceAccountsOAuthRefreshController.h"

#include "Assert.h"
#include "KDNetworkLibrary.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "OperationQueue.h"
#include "VLLog.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceOAuthSettings.h"
#include "VLServiceRefreshAuthorizationOperation.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>

namespace {

// An account without a service does not qualify, nor does one that signs in by anything but an
// access token.
bool qualifies(const VLServiceAccount& account)
{
    const auto service = account.service();
    return service && service->usesOAuthRefreshTokens() &&
           account.authenticationMethod() == VLServiceAccountAuthenticationMethod::AccessToken;
}

} // namespace

VLServiceAccountsOAuthRefreshController& VLServiceAccountsOAuthRefreshController::sharedController()
{
    static VLServiceAccountsOAuthRefreshController controller;
    return controller;
}

VLServiceAccountsOAuthRefreshController::VLServiceAccountsOAuthRefreshController(
    std::shared_ptr<ManagedObjectContext> context)
    : m_context(std::move(context))
    , m_clock([] { return std::chrono::steady_clock::now(); })
    , m_queue(std::make_unique<OperationQueue>(QStringLiteral("Services.OAuthRefreshQueue"), 4))
{
}

VLServiceAccountsOAuthRefreshController::~VLServiceAccountsOAuthRefreshController()
{
    // The queue's shutdown runs the main queue while it waits for the cancelled refreshes, and so
    // their completions: they must find the controller gone before any of its members is.
    m_lifetime.reset();
    delete m_refreshTimer;
    delete m_dueTimer;
    for (const Running& running : std::as_const(m_running))
        running.operation->cancel();
    m_queue.reset();
}

void VLServiceAccountsOAuthRefreshController::start()
{
    VL_ASSERT_MAIN_THREAD();
    m_isStarted = true;
    // Going through the reachability change sets up the timer and makes the first pass in one
    // place; if the network is known to be down, neither happens.
    networkReachabilityDidChange(m_reachable);
}

void VLServiceAccountsOAuthRefreshController::followNetworkReachability()
{
    // Set before the library is tried, so a failed load is logged once and not tried again at each
    // pass. The last known reachability then stays in force.
    m_followsReachability = true;
    QString failure;
    KDNetworkLibrary* library = KDNetworkLibrary::shared(&failure);
    if (!library) {
        VLLog::write(VLLog::Category::Default, QStringLiteral("Network state unknown: %1").arg(failure));
        return;
    }
    // The callback is tied to the application object, which can outlive this controller, so it
    // checks the lifetime token before it touches any member.
    const std::optional<bool> reachable = library->followReachability(
        QCoreApplication::instance(), [this, alive = std::weak_ptr<int>(m_lifetime)](bool isReachable) {
            if (!alive.expired())
                networkReachabilityDidChange(isReachable);
        });
    if (reachable)
        m_reachable = *reachable;
}

void VLServiceAccountsOAuthRefreshController::networkReachabilityDidChange(bool reachable)
{
    VL_ASSERT_MAIN_THREAD();
    m_reachable = reachable;
    delete m_refreshTimer;
    if (!reachable)
        return;
    // The rhythm starts again from the moment the network came back.
    m_refreshTimer = new QTimer;
    m_refreshTimer->setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(RefreshInterval));
    QObject::connect(m_refreshTimer, &QTimer::timeout, m_refreshTimer, [this] { refreshAccessTokens(); });
    m_refreshTimer->start();
    refreshAccessTokens();
}

bool VLServiceAccountsOAuthRefreshController::isTimerRunning() const
{
    return m_refreshTimer && m_refreshTimer->isActive();
}

// An account with no recorded token life counts as due, so the first pass after launch refreshes
// it.
bool VLServiceAccountsOAuthRefreshController::isDue(const QString& accountUUID) const
{
    const auto life = m_tokenLives.constFind(accountUUID);
    return life == m_tokenLives.cend() || m_clock() >= life->due;
}

void VLServiceAccountsOAuthRefreshController::refreshAccessTokens()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_reachable) {
        VLLog::write(VLLog::Category::Default,
                     QStringLiteral("Did not refresh access tokens because network is not reachable."));
        return;
    }
    const auto context = m_context ? m_context : ManagedObjectContext::mainContext();
    if (!context)
        return;
    ErrorPtr error;
    const auto accounts = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(*context, &error);
    if (!accounts) {
        VLLog::write(
            VLLog::Category::Default,
            QStringLiteral("Error fetching service accounts in 'VLServiceAccountsOAuthRefreshController': %1")
                .arg(error ? error->debugDescription() : QString()));
        return;
    }
    const bool anyQualifies = std::any_of(accounts->cbegin(), accounts->cend(),
                                          [](const auto& account) { return qualifies(*account); });
    // The system's network state is followed from the first account that needs it: its backend
    // brings GIO and a bus connection, which a start without such an account has no use for.
    if (anyQualifies && m_isStarted && !m_followsReachability) {
        followNetworkReachability();
        // The state just learned may be that the network is down. Passing on false stops the
        // repeating timer and cannot lead back here, since only true starts a pass.
        if (!m_reachable) {
            networkReachabilityDidChange(false);
            return;
        }
    }
    for (const auto& account : *accounts)
        if (qualifies(*account) && isDue(account->uuid()))
            refreshServiceAccount(*account);
}

// At most one refresh runs per account: a call made meanwhile only adds its handler to the running
// one, and all of them get the same result.
void VLServiceAccountsOAuthRefreshController::refreshServiceAccount(const VLServiceAccount& account,
                                                                    CompletionHandler handler)
{
    VL_ASSERT_MAIN_THREAD();
    const QString uuid = account.uuid();
    if (const auto running = m_running.find(uuid); running != m_running.end()) {
        if (handler)
            running->handlers.append(std::move(handler));
        return;
    }
    const auto service = account.service();
    const auto settings =
        service ? VLServiceOAuthSettings::settingsForServiceType(service->type(), nullptr) : std::nullopt;
    if (!qualifies(account) || !settings) {
        // Nothing to refresh is told by neither an authorization nor an error. The handler runs
        // later from the main queue, so a caller never sees it run inside its own call.
        if (handler)
            MainQueue::async([handler] { handler(std::nullopt, nullptr); });
        return;
    }
    const auto operation = std::make_shared<VLServiceRefreshAuthorizationOperation>(
        VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(account),
        VLServiceAccountCredentialsManager(*service), *settings);
    Running& running = m_running[uuid];
    running.operation = operation;
    if (handler)
        running.handlers.append(std::move(handler));
    // The operation holds its completion block, so a strong pointer captured there would keep the
    // operation alive through itself.
    const std::weak_ptr<VLServiceRefreshAuthorizationOperation> finished = operation;
    operation->setCompletionBlock([this, alive = std::weak_ptr<int>(m_lifetime), uuid, finished] {
        const auto done = finished.lock();
        const auto authorization = done ? done->authorization() : std::nullopt;
        const ErrorPtr error = done ? done->error() : nullptr;
        // The lifetime token is tested on the main queue, just before use, because the controller
        // may go away while this block waits.
        MainQueue::async([this, alive, uuid, authorization, error] {
            if (!alive.expired())
                refreshDidFinish(uuid, authorization, error);
        });
    });
    m_queue->addOperation(operation);
}

void VLServiceAccountsOAuthRefreshController::refreshDidFinish(
    const QString& accountUUID, const std::optional<VLServiceOAuthAuthorization>& authorization,
    const ErrorPtr& error)
{
    // Taken out before the handlers run, so a handler that asks for the same account again starts
    // a new refresh instead of joining the ended one.
    const Running running = m_running.take(accountUUID);
    if (error)
        VLLog::write(VLLog::Category::Default,
                     QStringLiteral("Refreshing the access token of account %1 failed: %2")
                         .arg(accountUUID, error->debugDescription()));
    // A new token without a stated lifetime drops the old entry, which makes the account due at
    // every pass. A failure gives no authorization and keeps the entry, so a token already due
    // stays due for the next pass.
    if (authorization && authorization->expiresIn)
        setAccessTokenLifetime(accountUUID, *authorization->expiresIn);
    else if (authorization)
        m_tokenLives.remove(accountUUID);
    for (const CompletionHandler& handler : running.handlers)
        handler(authorization, error);
}

void VLServiceAccountsOAuthRefreshController::setAccessTokenLifetime(const QString& accountUUID,
                                                                     std::chrono::seconds expiresIn)
{
    const auto now = m_clock();
    // The longest of three spans decides when the token is due. A life of 7200 seconds is used for
    // at least 3600, and longer if taking off RefreshMargin leaves more. MinimumTokenUse keeps a
    // very short or zero life from causing refreshes in quick succession, even if the due time
    // then falls after the expiry.
    const std::chrono::seconds use =
        std::max({std::chrono::duration_cast<std::chrono::seconds>(expiresIn - RefreshMargin), expiresIn / 2,
                  std::chrono::seconds(MinimumTokenUse)});
    m_tokenLives.insert(accountUUID, {now + expiresIn, now + use});
    scheduleNextDueRefresh();
}

std::optional<std::chrono::steady_clock::time_point>
VLServiceAccountsOAuthRefreshController::accessTokenExpiry(const QString& accountUUID) const
{
    const auto life = m_tokenLives.constFind(accountUUID);
    return life == m_tokenLives.cend() ? std::nullopt : std::optional(life->expiry);
}

// One timer serves all accounts, so it is built anew from the earliest due time whenever a life is
// recorded.
void VLServiceAccountsOAuthRefreshController::scheduleNextDueRefresh()
{
    delete m_dueTimer;
    if (m_tokenLives.isEmpty())
        return;
    auto earliest = m_tokenLives.cbegin()->due;
    for (const TokenLife& life : std::as_const(m_tokenLives))
        earliest = std::min(earliest, life.due);
    // A due time already past gives zero, so the pass comes as soon as the event loop runs.
    const auto wait = std::max(std::chrono::steady_clock::duration::zero(), earliest - m_clock());
    m_dueTimer = new QTimer;
    m_dueTimer->setSingleShot(true);
    m_dueTimer->setInterval(std::chrono::duration_cast<std::chrono::milliseconds>(wait));
    QObject::connect(m_dueTimer, &QTimer::timeout, m_dueTimer, [this] { refreshAccessTokens(); });
    m_dueTimer->start();
}

#pragma once

#include "Error.h"
#include "KDOperation.h"
#include "VLServiceOAuthAuthorization.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ManagedObjectContext;
class OperationQueue;
class QTimer;
class VLServiceAccount;

// Keeps the OAuth access tokens of services with refresh tokens fresh: while the network is
// reachable, every 30 minutes, when it is reachable again, and when a token the controller knows
// the life of has under five minutes left, it renews each configured user account signed in
// with OAuth whose token's life is unknown (since start) or nearly over. A token's life
// ("expires_in") is known from the refresh that gave it, in memory only; a life of five minutes
// or less is used for half of it, and at least a minute, before the next refresh, which would
// otherwise be due as soon as the token came and follow itself back to back. One refresh per account
// runs at a time: a second asking joins it, since a rotated refresh token spent twice fails.
// Main thread.
class VLServiceAccountsOAuthRefreshController {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using CompletionHandler = std::function<void(
        const std::optional<VLServiceOAuthAuthorization>& authorization, const ErrorPtr& error)>;
    static constexpr std::chrono::seconds RefreshInterval{1800};
    static constexpr std::chrono::minutes RefreshMargin{5};
    static constexpr std::chrono::minutes MinimumTokenUse{1};

    static VLServiceAccountsOAuthRefreshController& sharedController();
    explicit VLServiceAccountsOAuthRefreshController(std::shared_ptr<ManagedObjectContext> context = nullptr);
    ~VLServiceAccountsOAuthRefreshController();
    VLServiceAccountsOAuthRefreshController(const VLServiceAccountsOAuthRefreshController&) = delete;
    VLServiceAccountsOAuthRefreshController&
    operator=(const VLServiceAccountsOAuthRefreshController&) = delete;

    void setClock(Clock clock) { m_clock = std::move(clock); }
    // Refreshes at once and then as above; the system's network state is followed from the first
    // refresh that finds an account to renew.
    void start();
    // Rebuilds the timer; when reachable now, refreshes at once.
    void networkReachabilityDidChange(bool reachable);
    bool isTimerRunning() const;

    // The qualifying accounts that are due, as above.
    void refreshAccessTokens();
    // One account, due or not; joins a running refresh of it. Neither authorization nor error when
    // the account has no refresh token, no OAuth settings stop it quietly too.
    void refreshServiceAccount(const VLServiceAccount& account, CompletionHandler handler = {});
    // A sign-in's answer: when the access token it gave will have expired.
    void setAccessTokenLifetime(const QString& accountUUID, std::chrono::seconds expiresIn);
    std::optional<std::chrono::steady_clock::time_point> accessTokenExpiry(const QString& accountUUID) const;
    bool isRefreshing(const QString& accountUUID) const { return m_running.contains(accountUUID); }

private:
    struct Running {
        KDOperationPtr operation;
        QList<CompletionHandler> handlers;
    };
    void followNetworkReachability();
    bool isDue(const QString& accountUUID) const;
    void scheduleNextDueRefresh();
    void refreshDidFinish(const QString& accountUUID,
                          const std::optional<VLServiceOAuthAuthorization>& authorization,
                          const ErrorPtr& error);

    std::shared_ptr<ManagedObjectContext> m_context;
    // Work that ends after the controller finds it gone.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
    Clock m_clock;
    bool m_reachable = true;
    bool m_isStarted = false;
    bool m_followsReachability = false;
    std::unique_ptr<OperationQueue> m_queue;
    QPointer<QTimer> m_refreshTimer;
    QPointer<QTimer> m_dueTimer;
    struct TokenLife {
        std::chrono::steady_clock::time_point expiry;
        // When the token is renewed: RefreshMargin before its expiry, or later for a short life.
        std::chrono::steady_clock::time_point due;
    };
    QHash<QString, TokenLife> m_tokenLives;
    QHash<QString, Running> m_running;
};

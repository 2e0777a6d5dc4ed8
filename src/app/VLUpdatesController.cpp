/*
 * Asks a configurable feed for the newest release and reports it when it is newer than the running
 * version. feedURL builds the request from the user defaults, checkForUpdates downloads and judges
 * the answer, and the completion gets an update, an error, or neither when the application is up
 * to date. A timer repeats the check in the background; startAutomaticChecks also observes the
 * interval setting, so that a change reschedules the timer until stopAutomaticChecks drops the
 * observer.
 */
#include "VLUpdatesController.h"

#include "Assert.h"
#include "KDNetworkLibrary.h"
#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLUserNotificationController.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <QUrlQuery>
#include <QVersionNumber>
#include <arpa/inet.h>

namespace {

// A feed answer is a few hundred bytes; anything much larger is not a feed.
constexpr qint64 MaximumFeedSize = 64 * 1024;
constexpr std::chrono::milliseconds FeedTimeout{30000};

// This computer by name, or an address of its loopback interface (127/8, ::1, ::ffff:127/104).
bool isLoopbackHost(const QString& host)
{
    if (host == QLatin1String("localhost"))
        return true;
    // inet_pton only parses numeric addresses and resolves no names, so another host name that
    // merely points to this computer is not accepted.
    const QByteArray name = host.toLatin1();
    in_addr address4{};
    if (::inet_pton(AF_INET, name.constData(), &address4) == 1)
        return (ntohl(address4.s_addr) >> 24) == 127;
    in6_addr address6{};
    if (::inet_pton(AF_INET6, name.constData(), &address6) != 1)
        return false;
    // In a mapped address the IPv4 part is bytes 12 to 15, so byte 12 is its first octet.
    return IN6_IS_ADDR_LOOPBACK(&address6) || (IN6_IS_ADDR_V4MAPPED(&address6) && address6.s6_addr[12] == 127);
}

// Plain http is accepted only from this computer; a URL with a user name or password is refused
// under either scheme.
bool isAcceptableFeedBase(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    return url.scheme() == QLatin1String("http") && isLoopbackHost(url.host());
}

ErrorPtr feedError(const QString& reason)
{
    return VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError,
                                         {{QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

} // namespace

VLUpdatesController& VLUpdatesController::sharedController()
{
    static VLUpdatesController controller;
    return controller;
}

VLUpdatesController::VLUpdatesController()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] { checkForUpdatesInBackground(); });
}

QList<VLReleaseChannel> VLUpdatesController::releaseChannels()
{
    return {
        {QStringLiteral("stable"), QCoreApplication::translate("VLUpdatesController", "Stable"), 0},
        {QStringLiteral("beta"), QCoreApplication::translate("VLUpdatesController", "Beta"), 1},
        {QStringLiteral("alpha"), QCoreApplication::translate("VLUpdatesController", "Alpha"), 2},
        {QStringLiteral("development"), QCoreApplication::translate("VLUpdatesController", "Development"), 3},
    };
}

// An empty URL means that the stored base address was not acceptable; callers must check for it.
QUrl VLUpdatesController::feedURL() const
{
    const auto& defaults = UserDefaults::standardUserDefaults();
    QUrl url(defaults.stringForKey(QString::fromLatin1(VLUserDefaultsUpdatesFeedBaseURL)), QUrl::StrictMode);
    if (!isAcceptableFeedBase(url))
        return {};
    QString channel = defaults.stringForKey(QString::fromLatin1(VLUserDefaultsUpdatesReleaseChannel));
    const auto channels = releaseChannels();
    // Only a known channel name gets into the path; an unknown or empty setting counts as stable.
    if (std::none_of(channels.begin(), channels.end(),
                     [&](const VLReleaseChannel& known) { return known.name == channel; }))
        channel = QStringLiteral("stable");
    // A base path of /updates with the beta channel becomes /updates/velto/beta/feed.json, with or
    // without a slash at its end. The query set below replaces one in the stored address.
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QStringLiteral("velto/%1/feed.json").arg(channel));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("os"), QSysInfo::productType());
    query.addQueryItem(QStringLiteral("osVersion"), QSysInfo::productVersion());
    query.addQueryItem(QStringLiteral("version"), QStringLiteral(VELTO_VERSION));
    url.setQuery(query);
    return url;
}

QDateTime VLUpdatesController::lastUpdateCheckDate() const
{
    return UserDefaults::standardUserDefaults()
        .value(QString::fromLatin1(VLUserDefaultsUpdatesLastCheckDate))
        .toDateTime();
}

// Main thread only. With an unusable address or no network library the completion runs before this
// method returns, and the last check date stays unchanged.
void VLUpdatesController::checkForUpdates(CheckCompletion completion)
{
    VL_ASSERT_MAIN_THREAD();
    const QUrl url = feedURL();
    if (url.isEmpty()) {
        completion(std::nullopt,
                   feedError(QStringLiteral("The update feed address is not an https address.")));
        return;
    }
    QString failure;
    KDNetworkLibrary* library = KDNetworkLibrary::shared(&failure);
    if (!library) {
        completion(std::nullopt, feedError(failure));
        return;
    }
    library->download(url, MaximumFeedSize, FeedTimeout, [completion = std::move(completion)](
                                                             const QByteArray& body, const QString& failure) {
        // Stored before the outcome is looked at, so a failed download also counts as a check.
        UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsUpdatesLastCheckDate),
                                                      QDateTime::currentDateTimeUtc());
        if (!failure.isEmpty()) {
            completion(std::nullopt, feedError(failure));
            return;
        }
        // A body that isn't a JSON object gives an empty object, which ends in the missing version
        // error below.
        const QJsonObject feed = QJsonDocument::fromJson(body).object();
        const QVersionNumber offered =
            QVersionNumber::fromString(feed.value(QStringLiteral("version")).toString());
        if (offered.isNull()) {
            completion(std::nullopt, feedError(QStringLiteral("The update feed names no version.")));
            return;
        }
        // Compared number by number, so 1.10 is newer than 1.9. An equal or older offer completes
        // with neither update nor error.
        if (offered <= QVersionNumber::fromString(QStringLiteral(VELTO_VERSION))) {
            completion(std::nullopt, nullptr);
            return;
        }
        // Notes with a scheme other than https are cleared, but the update is still reported
        // without them.
        QUrl notes(feed.value(QStringLiteral("releaseNotes")).toString(), QUrl::StrictMode);
        if (notes.scheme() != QLatin1String("https"))
            notes.clear();
        completion(VLAvailableUpdate{offered.toString(), notes}, nullptr);
    });
}

void VLUpdatesController::startAutomaticChecks()
{
    // The interval the Updates pane stores takes effect at once: the checks kept their old pace, or
    // went on after they were turned off, until the next start.
    m_checkIntervalObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(UserDefaultsDidChangeNotification), &UserDefaults::standardUserDefaults(),
        [this](const Notification& notification) {
            // Other keys must not restart the countdown, such as the last check date that each
            // finished download stores.
            if (notification.userInfo.value(QString::fromLatin1(UserDefaultsChangedKeyKey)).toString() !=
                QLatin1String(VLUserDefaultsUpdatesCheckInterval))
                return;
            // A QTimer may only be started and stopped from its own thread, so a change made
            // elsewhere is passed to the main queue.
            if (MainQueue::isMainThread())
                scheduleAutomaticChecks();
            else
                MainQueue::async([this] {
                    // stopAutomaticChecks may have run while this block was queued; without the
                    // test it would start the timer again.
                    if (m_checkIntervalObserver.isActive())
                        scheduleAutomaticChecks();
                });
        });
    scheduleAutomaticChecks();
}

void VLUpdatesController::scheduleAutomaticChecks()
{
    VL_ASSERT_MAIN_THREAD();
    const qint64 interval = UserDefaults::standardUserDefaults().integerForKey(
        QString::fromLatin1(VLUserDefaultsUpdatesCheckInterval));
    // Zero or a negative interval turns the checks off. Starting a running timer restarts it, so
    // the next check comes one full interval from now, not at once.
    if (interval <= 0)
        m_timer.stop();
    else
        m_timer.start(std::chrono::seconds(interval));
}

void VLUpdatesController::stopAutomaticChecks()
{
    m_checkIntervalObserver = {};
    m_timer.stop();
}

// Failures and an up-to-date answer stay silent here, since the user didn't ask for this check.
void VLUpdatesController::checkForUpdatesInBackground()
{
    checkForUpdates([](const std::optional<VLAvailableUpdate>& update, const ErrorPtr&) {
        if (!update)
            return;
        VLUserNotificationController::sharedController().postUserNotificationWithTitle(
            QCoreApplication::translate("VLUpdatesController", "Update Available"),
            QCoreApplication::translate("VLUpdatesController", "Velto %1 is available.")
                .arg(update->version));
    });
}

#pragma once

#include "Error.h"
#include "NotificationCenter.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <optional>

inline constexpr char VLUserDefaultsUpdatesReleaseChannel[] = "VLUserDefaultsUpdatesReleaseChannel";
// Seconds between automatic checks; 0 turns them off.
inline constexpr char VLUserDefaultsUpdatesCheckInterval[] = "VLUserDefaultsUpdatesCheckInterval";
// Where the feed is served: an https URL (http only on this computer).
inline constexpr char VLUserDefaultsUpdatesFeedBaseURL[] = "VLUserDefaultsUpdatesFeedBaseURL";
inline constexpr char VLUserDefaultsUpdatesLastCheckDate[] = "VLUserDefaultsUpdatesLastCheckDate";

struct VLReleaseChannel {
    QString name;
    QString displayTitle;
    int sortOrder = 0;
};

// A version newer than the running one, as the feed announced it.
struct VLAvailableUpdate {
    QString version;
    QUrl releaseNotesURL;
};

// Looks for newer versions in the update feed of the chosen release channel and tells the user of
// one. It only reads the feed: nothing is downloaded or run. Main thread only.
class VLUpdatesController {
public:
    using CheckCompletion =
        std::function<void(const std::optional<VLAvailableUpdate>& update, const ErrorPtr& error)>;

    static VLUpdatesController& sharedController();

    // In ascending sort order.
    static QList<VLReleaseChannel> releaseChannels();
    // Built anew from the user defaults at every call; empty when the base URL is not acceptable.
    QUrl feedURL() const;
    QDateTime lastUpdateCheckDate() const;

    void checkForUpdates(CheckCompletion completion);
    // Checks every VLUserDefaultsUpdatesCheckInterval seconds and posts a user notification when a
    // newer version is out; an interval chosen meanwhile counts from the moment it is chosen.
    void startAutomaticChecks();
    void stopAutomaticChecks();

private:
    VLUpdatesController();
    void checkForUpdatesInBackground();
    void scheduleAutomaticChecks();
    QTimer m_timer;
    ObserverToken m_checkIntervalObserver;
};

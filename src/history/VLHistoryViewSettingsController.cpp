/*
 * Maps the History view options to keys in a `UserDefaults` that it holds by reference, so that
 * object must outlive the controller. Two results depend on the graph as well as on their own
 * keys: the topological order and the row size. A write is followed by a full read through the
 * getters, so observers receive the values in force, not the raw ones.
 */
#include "VLHistoryViewSettingsController.h"

#include "NotificationCenter.h"
#include "UserDefaults.h"

#include <QVariant>

namespace {
QString key(const char* name)
{
    return QString::fromLatin1(name);
}
} // namespace

VLHistoryViewSettingsController::VLHistoryViewSettingsController()
    : m_userDefaults(UserDefaults::standardUserDefaults())
{
}

VLHistoryViewSettingsController::VLHistoryViewSettingsController(UserDefaults& userDefaults)
    : m_userDefaults(userDefaults)
{
}

VLHistoryViewSettings VLHistoryViewSettingsController::currentViewSettings() const
{
    VLHistoryViewSettings settings;
    settings.showsGraph = showsGraph();
    settings.showsFirstParentOnly = showsFirstParentOnly();
    settings.sortsByTopoOrder = sortsByTopoOrder();
    settings.sortsByDate = sortsByDate();
    // Takes the size for the current mode, so users of the snapshot need not look at `showsGraph`
    // to choose one.
    settings.commitViewSize = effectiveCommitViewSize();
    settings.groupingType = groupingType();
    settings.verifiesGPGSignatures = verifiesGPGSignatures();
    settings.comparesBranches = comparesBranches();
    return settings;
}

bool VLHistoryViewSettingsController::showsGraph() const
{
    return m_userDefaults.boolForKey(key(VLUserDefaultsHistoryShowGraph));
}

bool VLHistoryViewSettingsController::showsFirstParentOnly() const
{
    return m_userDefaults.boolForKey(key(VLUserDefaultsHistoryShowFirstParentOnly));
}

bool VLHistoryViewSettingsController::sortsByTopoOrder() const
{
    // With the graph on and false stored, this gives true. The stored value is untouched and
    // counts again once the graph is hidden.
    return showsGraph() || m_userDefaults.boolForKey(key(VLUserDefaultsHistorySortByTopoOrder));
}

bool VLHistoryViewSettingsController::sortsByDate() const
{
    return m_userDefaults.boolForKey(key(VLUserDefaultsHistorySortByDate));
}

bool VLHistoryViewSettingsController::verifiesGPGSignatures() const
{
    return m_userDefaults.boolForKey(key(VLUserDefaultsHistoryVerifiesGPGSignatures));
}

bool VLHistoryViewSettingsController::comparesBranches() const
{
    // Only the low eight bits count: 1 and 257 read as true, 0 and 256 as false.
    return (m_userDefaults.integerForKey(key(VLUserDefaultsHistoryComparesBranches)) & 0xff) != 0;
}

qint64 VLHistoryViewSettingsController::commitViewSize() const
{
    return m_userDefaults.integerForKey(key(VLUserDefaultsHistoryNoGraphCommitViewSize));
}

qint64 VLHistoryViewSettingsController::graphCommitViewSize() const
{
    return m_userDefaults.integerForKey(key(VLUserDefaultsHistoryGraphCommitViewSize));
}

qint64 VLHistoryViewSettingsController::effectiveCommitViewSize() const
{
    // Each mode has its own key, so switching the graph on and off brings back the size stored for
    // that mode.
    return showsGraph() ? graphCommitViewSize() : commitViewSize();
}

qint64 VLHistoryViewSettingsController::groupingType() const
{
    return m_userDefaults.integerForKey(key(VLUserDefaultsHistoryGroupingType));
}

void VLHistoryViewSettingsController::postChangeNotificationWithCurrentViewSettings() const
{
    postChangeNotificationWithViewSettings(currentViewSettings());
}

void VLHistoryViewSettingsController::postChangeNotificationWithViewSettings(
    const VLHistoryViewSettings& viewSettings) const
{
    NotificationCenter::defaultCenter().post(
        key(VLHistoryViewSettingsDidChangeNotification), this,
        {{key(VLHistoryViewSettingsObjectKey), QVariant::fromValue(viewSettings)}});
}

void VLHistoryViewSettingsController::setValue(const char* name, const QVariant& value)
{
    // Stored before posting, because the snapshot is read back from the defaults and would
    // otherwise carry the old value. An unchanged value is posted as well.
    m_userDefaults.setValue(key(name), value);
    postChangeNotificationWithCurrentViewSettings();
}

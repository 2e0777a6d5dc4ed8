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

void VLHistoryViewSettingsController::setShowsGraph(bool showsGraph)
{
    write(VLUserDefaultsHistoryShowGraph, showsGraph);
}

bool VLHistoryViewSettingsController::showsFirstParentOnly() const
{
    return m_userDefaults.boolForKey(key(VLUserDefaultsHistoryShowFirstParentOnly));
}

void VLHistoryViewSettingsController::setShowsFirstParentOnly(bool showsFirstParentOnly)
{
    write(VLUserDefaultsHistoryShowFirstParentOnly, showsFirstParentOnly);
}

bool VLHistoryViewSettingsController::sortsByTopoOrder() const
{
    return showsGraph() || m_userDefaults.boolForKey(key(VLUserDefaultsHistorySortByTopoOrder));
}

void VLHistoryViewSettingsController::setSortsByTopoOrder(bool sortsByTopoOrder)
{
    write(VLUserDefaultsHistorySortByTopoOrder, sortsByTopoOrder);
}

bool VLHistoryViewSettingsController::sortsByDate() const
{
    return m_userDefaults.boolForKey(key(VLUserDefaultsHistorySortByDate));
}

void VLHistoryViewSettingsController::setSortsByDate(bool sortsByDate)
{
    write(VLUserDefaultsHistorySortByDate, sortsByDate);
}

bool VLHistoryViewSettingsController::verifiesGPGSignatures() const
{
    return m_userDefaults.boolForKey(key(VLUserDefaultsHistoryVerifiesGPGSignatures));
}

void VLHistoryViewSettingsController::setVerifiesGPGSignatures(bool verifiesGPGSignatures)
{
    write(VLUserDefaultsHistoryVerifiesGPGSignatures, verifiesGPGSignatures);
}

bool VLHistoryViewSettingsController::comparesBranches() const
{
    return (m_userDefaults.integerForKey(key(VLUserDefaultsHistoryComparesBranches)) & 0xff) != 0;
}

void VLHistoryViewSettingsController::setComparesBranches(bool comparesBranches)
{
    write(VLUserDefaultsHistoryComparesBranches, comparesBranches);
}

qint64 VLHistoryViewSettingsController::commitViewSize() const
{
    return m_userDefaults.integerForKey(key(VLUserDefaultsHistoryNoGraphCommitViewSize));
}

void VLHistoryViewSettingsController::setCommitViewSize(qint64 commitViewSize)
{
    write(VLUserDefaultsHistoryNoGraphCommitViewSize, commitViewSize);
}

qint64 VLHistoryViewSettingsController::graphCommitViewSize() const
{
    return m_userDefaults.integerForKey(key(VLUserDefaultsHistoryGraphCommitViewSize));
}

void VLHistoryViewSettingsController::setGraphCommitViewSize(qint64 graphCommitViewSize)
{
    write(VLUserDefaultsHistoryGraphCommitViewSize, graphCommitViewSize);
}

qint64 VLHistoryViewSettingsController::effectiveCommitViewSize() const
{
    return showsGraph() ? graphCommitViewSize() : commitViewSize();
}

qint64 VLHistoryViewSettingsController::groupingType() const
{
    return m_userDefaults.integerForKey(key(VLUserDefaultsHistoryGroupingType));
}

void VLHistoryViewSettingsController::setGroupingType(qint64 groupingType)
{
    write(VLUserDefaultsHistoryGroupingType, groupingType);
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

void VLHistoryViewSettingsController::write(const char* name, const QVariant& value)
{
    m_userDefaults.setValue(key(name), value);
    postChangeNotificationWithCurrentViewSettings();
}

#pragma once

#include "VLHistoryViewSettings.h"

class QVariant;
class UserDefaults;

inline constexpr char VLUserDefaultsHistoryShowGraph[] = "VLUserDefaultsHistoryShowGraph";
inline constexpr char VLUserDefaultsHistoryShowFirstParentOnly[] = "VLUserDefaultsHistoryShowFirstParentOnly";
inline constexpr char VLUserDefaultsHistorySortByTopoOrder[] = "VLUserDefaultsHistorySortByTopoOrder";
inline constexpr char VLUserDefaultsHistorySortByDate[] = "VLUserDefaultsHistorySortByDate";
inline constexpr char VLUserDefaultsHistoryVerifiesGPGSignatures[] = "VLUserDefaultsHistoryVerifiesGPGSignatures";
inline constexpr char VLUserDefaultsHistoryComparesBranches[] = "VLUserDefaultsHistoryComparesBranches";
inline constexpr char VLUserDefaultsHistoryGraphCommitViewSize[] = "VLUserDefaultsHistoryGraphCommitViewSize";
inline constexpr char VLUserDefaultsHistoryNoGraphCommitViewSize[] =
    "VLUserDefaultsHistoryNoGraphCommitViewSize";
inline constexpr char VLUserDefaultsHistoryGroupingType[] = "VLUserDefaultsHistoryGroupingType";

inline constexpr char VLHistoryViewSettingsDidChangeNotification[] = "VLHistoryViewSettingsDidChangeNotification";
// The new VLHistoryViewSettings.
inline constexpr char VLHistoryViewSettingsObjectKey[] = "VLHistoryViewSettingsObjectKey";

// The only reader and writer of the History view options in the user defaults. It keeps no copy:
// every getter reads the defaults now, and `setValue` writes one of the keys above and then posts
// "VLHistoryViewSettingsDidChangeNotification" with a fresh snapshot, so every History list of
// every window follows.
class VLHistoryViewSettingsController {
public:
    VLHistoryViewSettingsController(); // the standard user defaults
    explicit VLHistoryViewSettingsController(UserDefaults& userDefaults);

    VLHistoryViewSettings currentViewSettings() const;
    // Stores one of the "VLUserDefaultsHistory…" keys and tells every History list.
    void setValue(const char* key, const QVariant& value);

    bool showsGraph() const;
    bool showsFirstParentOnly() const;
    // True whenever the graph is shown, whatever is stored: the graph needs parents after children.
    bool sortsByTopoOrder() const;
    bool sortsByDate() const;
    bool verifiesGPGSignatures() const;
    // Stored as a bool; read as an integer whose lowest byte says it.
    bool comparesBranches() const;
    qint64 commitViewSize() const; // without the graph
    qint64 graphCommitViewSize() const;
    // The row size of the mode in force.
    qint64 effectiveCommitViewSize() const;
    qint64 groupingType() const;

    void postChangeNotificationWithCurrentViewSettings() const;
    void postChangeNotificationWithViewSettings(const VLHistoryViewSettings& viewSettings) const;

private:
    UserDefaults& m_userDefaults;
};

#pragma once

#include "VLHistoryViewSettings.h"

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
// every getter reads the defaults now, and every setter writes its key and then posts
// "VLHistoryViewSettingsDidChangeNotification" with a fresh snapshot, so every History list of
// every window follows.
class VLHistoryViewSettingsController {
public:
    VLHistoryViewSettingsController(); // the standard user defaults
    explicit VLHistoryViewSettingsController(UserDefaults& userDefaults);

    VLHistoryViewSettings currentViewSettings() const;

    bool showsGraph() const;
    void setShowsGraph(bool showsGraph);
    void toggleShowsGraph() { setShowsGraph(!showsGraph()); }
    bool showsFirstParentOnly() const;
    void setShowsFirstParentOnly(bool showsFirstParentOnly);
    void toggleShowsFirstParentOnly() { setShowsFirstParentOnly(!showsFirstParentOnly()); }
    // True whenever the graph is shown, whatever is stored: the graph needs parents after children.
    bool sortsByTopoOrder() const;
    void setSortsByTopoOrder(bool sortsByTopoOrder);
    void toggleSortsByTopoOrder() { setSortsByTopoOrder(!sortsByTopoOrder()); }
    bool sortsByDate() const;
    void setSortsByDate(bool sortsByDate);
    void toggleSortsByDate() { setSortsByDate(!sortsByDate()); }
    bool verifiesGPGSignatures() const;
    void setVerifiesGPGSignatures(bool verifiesGPGSignatures);
    void toggleVerifiesGPGSignatures() { setVerifiesGPGSignatures(!verifiesGPGSignatures()); }
    // Stored as a bool; read as an integer whose lowest byte says it.
    bool comparesBranches() const;
    void setComparesBranches(bool comparesBranches);
    void toggleComparesBranches() { setComparesBranches(!comparesBranches()); }
    qint64 commitViewSize() const; // without the graph
    void setCommitViewSize(qint64 commitViewSize);
    qint64 graphCommitViewSize() const;
    void setGraphCommitViewSize(qint64 graphCommitViewSize);
    // The row size of the mode in force.
    qint64 effectiveCommitViewSize() const;
    qint64 groupingType() const;
    void setGroupingType(qint64 groupingType);

    void postChangeNotificationWithCurrentViewSettings() const;
    void postChangeNotificationWithViewSettings(const VLHistoryViewSettings& viewSettings) const;

private:
    void write(const char* key, const QVariant& value);

    UserDefaults& m_userDefaults;
};

#include "ModelFixture.h"
#include "ScopedUserDefaultsStorage.h"
#include "UserDefaults.h"
#include "VLHistoryViewSettingsController.h"
#include "VLHistoryViewSettingsMenuController.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

namespace {

class HistoryViewSettingsTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        notifications.record(VLHistoryViewSettingsDidChangeNotification);
    }
    QList<VLHistoryViewSettings> postedSettings() const
    {
        QList<VLHistoryViewSettings> posted;
        for (const auto& notification : notifications.named(VLHistoryViewSettingsDidChangeNotification))
            posted.append(notification.userInfo.value(VLHistoryViewSettingsObjectKey).value<VLHistoryViewSettings>());
        return posted;
    }
    static QAction* item(QMenu& menu, const QString& title)
    {
        for (QAction* action : menu.actions())
            if (action->text() == title)
                return action;
        return nullptr;
    }
    VLHistoryViewSettingsController settings;
};

} // namespace

TEST_F(HistoryViewSettingsTest, theGraphKeepsTopologicalOrderAndEachSetterPostsOneSnapshotTakenAfterItsWrite)
{
    settings.setValue(VLUserDefaultsHistoryShowGraph, true);
    settings.setValue(VLUserDefaultsHistorySortByTopoOrder, false);
    EXPECT_TRUE(settings.sortsByTopoOrder());
    notifications.clear();
    // The toggle writes the negation of what the getter answers, so false while the graph is shown.
    settings.setValue(VLUserDefaultsHistorySortByTopoOrder, !settings.sortsByTopoOrder());
    ASSERT_EQ(postedSettings().size(), 1);
    EXPECT_TRUE(postedSettings().first().sortsByTopoOrder);
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(VLUserDefaultsHistorySortByTopoOrder));
    notifications.clear();
    settings.setValue(VLUserDefaultsHistoryShowGraph, false);
    ASSERT_EQ(postedSettings().size(), 1);
    EXPECT_FALSE(postedSettings().first().showsGraph);
    EXPECT_FALSE(postedSettings().first().sortsByTopoOrder);

    // Each mode has its own row size.
    settings.setValue(VLUserDefaultsHistoryNoGraphCommitViewSize, 1);
    settings.setValue(VLUserDefaultsHistoryShowGraph, true);
    settings.setValue(VLUserDefaultsHistoryGraphCommitViewSize, 2);
    EXPECT_EQ(settings.effectiveCommitViewSize(), 2);
    EXPECT_EQ(settings.commitViewSize(), 1);
    settings.setValue(VLUserDefaultsHistoryShowGraph, false);
    EXPECT_EQ(settings.currentViewSettings().commitViewSize, 1);

    // Only the lowest byte of the stored number says whether branches are compared.
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsHistoryComparesBranches, 256);
    EXPECT_FALSE(settings.comparesBranches());
    settings.setValue(VLUserDefaultsHistoryComparesBranches, !settings.comparesBranches());
    EXPECT_TRUE(settings.comparesBranches());
}

// Compare Branches switched on in an earlier run is on at the next start, and the menu's toggle
// switches it off; it read as off, and switching it on again changed nothing.
TEST_F(HistoryViewSettingsTest, comparingBranchesSwitchedOnInAnEarlierRunStaysOn)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("[General]\n") + VLUserDefaultsHistoryComparesBranches + "=true\n");
    file.close();
    const ScopedUserDefaultsStorage storage(path);
    VLHistoryViewSettingsController settings;
    EXPECT_TRUE(settings.comparesBranches());
    EXPECT_TRUE(settings.currentViewSettings().comparesBranches);
    // As the menu's toggle does.
    settings.setValue(VLUserDefaultsHistoryComparesBranches, !settings.comparesBranches());
    EXPECT_FALSE(settings.comparesBranches());
}

TEST_F(HistoryViewSettingsTest, theMenuShowsTheStoredSettingsEnablesWhatAppliesAndChangesThem)
{
    QMenu menu;
    menu.addAction(QStringLiteral("History"))->setEnabled(false);
    VLHistoryViewSettingsMenuController controller(&menu, true);
    struct Case {
        const char* name;
        bool showsGraph;
        bool sortsByTopoOrder;
        bool sortsByDate;
        bool topoOn, topoEnabled, smallEnabled, dayEnabled;
    };
    // One order is ticked: date order keeps parents after their children already.
    const QList<Case> cases{
        {"graph, date", true, false, true, false, false, true, true},
        {"graph, no date", true, false, false, true, false, true, false},
        {"no graph, topological and date", false, true, true, false, true, false, true},
        {"no graph, date only", false, false, true, false, true, false, true},
        {"no date order", false, true, false, true, true, false, false},
    };
    settings.setValue(VLUserDefaultsHistoryGroupingType, 1);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        settings.setValue(VLUserDefaultsHistoryShowGraph, test.showsGraph);
        settings.setValue(VLUserDefaultsHistorySortByTopoOrder, test.sortsByTopoOrder);
        settings.setValue(VLUserDefaultsHistorySortByDate, test.sortsByDate);
        controller.menuNeedsUpdate();
        ASSERT_TRUE(item(menu, "Topo Order") && item(menu, "Small Commit View Size") && item(menu, "Day"));
        EXPECT_EQ(item(menu, "Topo Order")->isChecked(), test.topoOn);
        EXPECT_EQ(item(menu, "Date")->isChecked(), test.sortsByDate);
        EXPECT_EQ(item(menu, "Topo Order")->isEnabled(), test.topoEnabled);
        EXPECT_EQ(item(menu, "Small Commit View Size")->isEnabled(), test.smallEnabled);
        EXPECT_EQ(item(menu, "Day")->isEnabled(), test.dayEnabled);
        // The stored grouping shows even while it cannot apply.
        EXPECT_TRUE(item(menu, "Day")->isChecked());
    }
    // Topological order chosen beside date order takes its place; chosen again, it goes.
    settings.setValue(VLUserDefaultsHistoryShowGraph, false);
    settings.setValue(VLUserDefaultsHistorySortByTopoOrder, false);
    settings.setValue(VLUserDefaultsHistorySortByDate, true);
    for (const bool topoOn : {true, false}) {
        controller.menuNeedsUpdate();
        item(menu, "Topo Order")->trigger();
        controller.menuNeedsUpdate();
        EXPECT_EQ(item(menu, "Topo Order")->isChecked(), topoOn);
        EXPECT_FALSE(item(menu, "Date")->isChecked());
    }
    // Opened again, the menu holds its own items once, then the generated ones.
    controller.menuNeedsUpdate();
    const QList<QAction*> items = menu.actions();
    EXPECT_EQ(items.first()->text(), "History");
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](QAction* action) { return action->text() == "History"; }),
              1);
    EXPECT_EQ(item(menu, "Show Graph")->shortcut(), QKeySequence(Qt::CTRL | Qt::META | Qt::Key_G));
    // Without refs to compare, branches cannot be compared.
    EXPECT_FALSE(item(menu, "Compare Branches")->isEnabled());
    controller.setRefs({"refs/heads/main"});
    controller.menuNeedsUpdate();
    EXPECT_TRUE(item(menu, "Compare Branches")->isEnabled());

    // Choosing the small size with the graph shown changes the graph rows only.
    settings.setValue(VLUserDefaultsHistoryShowGraph, true);
    settings.setValue(VLUserDefaultsHistoryNoGraphCommitViewSize, 1);
    controller.menuNeedsUpdate();
    item(menu, "Small Commit View Size")->trigger();
    EXPECT_EQ(settings.graphCommitViewSize(), 2);
    EXPECT_EQ(settings.commitViewSize(), 1);
    settings.setValue(VLUserDefaultsHistorySortByDate, true);
    controller.menuNeedsUpdate();
    item(menu, "Month")->trigger();
    EXPECT_EQ(settings.groupingType(), 3);
    controller.menuNeedsUpdate();
    item(menu, "Show Graph")->trigger();
    EXPECT_FALSE(settings.showsGraph());
    // Only the main menu's instance has the key equivalent.
    QMenu popUp;
    VLHistoryViewSettingsMenuController popUpController(&popUp, false);
    popUpController.menuNeedsUpdate();
    EXPECT_TRUE(item(popUp, "Show Graph")->shortcut().isEmpty());
}

#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "ScopedUserDefaultsStorage.h"
#include "UserDefaults.h"
#include "VLErrorController.h"
#include "VLLog.h"
#include "VLMigrationsInitializer.h"
#include "VLUserDefaultsInitializer.h"
#include "VLUserPreferencesWindowController.h"

#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QFont>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

class UserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override { m_userDefaults.emplace(m_dir.filePath("Velto.conf")); }
    static UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }
    QTemporaryDir m_dir;
    std::optional<ScopedUserDefaultsStorage> m_userDefaults;
};

// The shared preferences window over settings kept where no file can be written: a folder stands
// in the file's place, which stops every writer, root included.
class UnwritableSettingsTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath("Velto.conf")));
        m_blockedStorage.emplace(m_dir.filePath("Velto.conf"));
    }
    void TearDown() override
    {
        VLUserPreferencesWindowController::shared().window()->hide();
        drainMainQueue();
        m_blockedStorage.reset();
        ModelFixture::TearDown();
    }
    static UserDefaults& defaults() { return UserDefaults::standardUserDefaults(); }
    QTemporaryDir m_dir;
    std::optional<ScopedUserDefaultsStorage> m_blockedStorage;
};

} // namespace

TEST_F(UnwritableSettingsTest, aChoiceThatCannotBeSavedIsUsedAndSaidOnceOverThePreferencesWindow)
{
    VLUserDefaultsInitializer::observeWriteFailures();
    VLUserPreferencesWindowController& controller = VLUserPreferencesWindowController::shared();
    controller.showGeneralTab();
    controller.showWindow();
    QWidget* window = controller.window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const auto choose = [&](const char* popUpName, const char* choice) {
        auto* popUp = window->findChild<QComboBox*>(QString::fromLatin1(popUpName));
        const int index = popUp->findText(QString::fromLatin1(choice));
        ASSERT_GE(index, 0) << choice;
        popUp->setCurrentIndex(index);
        popUp->activated(index);
    };
    const auto alerts = [] { return VLErrorController::sharedController().alerts(); };

    choose("dateFormatPopUp", "3 days ago");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !alerts().isEmpty(); }));
    QMessageBox* alert = alerts().first();
    EXPECT_EQ(alert->text(), "Your Settings Could Not Be Saved");
    EXPECT_TRUE(alert->informativeText().contains(m_dir.filePath("Velto.conf")))
        << alert->informativeText().toStdString();
    EXPECT_TRUE(alert->informativeText().contains("used until Velto quits"));
    EXPECT_EQ(alert->parentWidget(), window);
    EXPECT_EQ(defaults().stringForKey(VLUserDefaultsDateFormat), "VLUserDefaultsDateFormatRelative")
        << "the choice holds for this run";
    alert->reject();
    drainMainQueue();

    choose("historyNumberOfCommitsPopUp", "500 commits");
    UserDefaults::standardUserDefaults().synchronize();
    drainMainQueue();
    EXPECT_TRUE(alerts().isEmpty()) << "said once";
    defaults().removeObject(VLUserDefaultsDateFormat);
    defaults().removeObject(VLUserDefaultsNumberOfCommitsInHistory);
}

TEST_F(UserDefaultsTest, startRegistersTheDefaultsOtherAreasRead)
{
    ErrorPtr error;
    ASSERT_TRUE(VLUserDefaultsInitializer().initialize(&error));
    const QList<std::pair<const char*, QVariant>> expected{
        {VLUserDefaultsNumberOfCommitsInHistory, 100},
        {VLUserDefaultsDiffContextLines, 7},
        {VLUserDefaultsHistoryMergeDiffMode, 0},
        {VLUserDefaultsDiffToolCompareDirectory, true},
        {VLUserDefaultsHistoryGroupingType, 3},
        {VLUserDefaultsHistoryGraphCommitViewSize, 1},
        {VLUserDefaultsDateFormat, "VLUserDefaultsDateFormatAbsolute"},
        {VLUserDefaultsAutoFetchTimeInterval, 1800},
        {VLUserDefaultsDialogueOptionPushRecurseSubmoduleMode, 8},
        {VLUserDefaultsShowReflogInSidebar, false},
        {VLUserDefaultsGroupsRefsInSidebar, true},
        {VLUserDefaultsTagsSortMode, 1},
        // The desktop's regular size, as Preferences ▸ General's "Regular".
        {VLUserDefaultsWorkingCopyFilePathFontSize, QGuiApplication::font().pointSizeF()},
        {VLUserDefaultsWorkingCopyFileStatusDoubleClickAction,
         "VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenFile"},
        {VLUserDefaultsMoveSubmoduleOptionRename, true},
        {VLUserDefaultsDefaultCloningDirectory, QDir::homePath()},
        {VLUserDefaultsHideWindowTitle, false},
        {VLUserDefaultsDetailedLoggingEnabled, false},
    };
    for (const auto& [key, value] : expected)
        EXPECT_EQ(defaults().value(QString::fromLatin1(key)).toString(), value.toString()) << key;
    EXPECT_FALSE(defaults().boolForKey("VLUserDefaultsDialogueOptionRevertAlwaysGenerateMergeCommit"));
}

TEST_F(UserDefaultsTest, cherryPickFastForwardAloneIsClearedAndOtherCombinationsStay)
{
    struct Case {
        QVariant fastForward;
        QVariant mergeCommit;
        bool expectedFastForward;
        bool expectedMergeCommit;
    };
    const QList<Case> cases{
        {true, false, false, false}, {true, QVariant(), false, false},       {true, true, true, true},
        {false, true, false, true},  {QVariant(), QVariant(), false, false},
    };
    for (const Case& c : cases) {
        defaults().removeObject(VLUserDefaultsDialogueOptionCherryPickUseFastForward);
        defaults().removeObject(VLUserDefaultsDialogueOptionCherryPickAlwaysGenerateMergeCommit);
        if (c.fastForward.isValid())
            defaults().setValue(VLUserDefaultsDialogueOptionCherryPickUseFastForward, c.fastForward);
        if (c.mergeCommit.isValid())
            defaults().setValue(VLUserDefaultsDialogueOptionCherryPickAlwaysGenerateMergeCommit,
                                c.mergeCommit);
        VLUserDefaultsInitializer::migrateCherryPickDefaultsIfNeeded();
        EXPECT_EQ(defaults().boolForKey(VLUserDefaultsDialogueOptionCherryPickUseFastForward),
                  c.expectedFastForward);
        EXPECT_EQ(defaults().boolForKey(VLUserDefaultsDialogueOptionCherryPickAlwaysGenerateMergeCommit),
                  c.expectedMergeCommit);
    }
}

TEST_F(UserDefaultsTest, storedGraphCommitViewSizeAboveOneIsLoweredOncePerInstallation)
{
    struct Case {
        QVariant stored;
        qint64 expected;
    };
    for (const Case& c : QList<Case>{{3, 2}, {2, 1}, {1, 1}, {0, 0}, {QVariant(), 1}}) {
        defaults().removeObject(VLUserDefaultsMigrationsCommitViewSizeMigration);
        defaults().removeObject(VLUserDefaultsHistoryGraphCommitViewSize);
        defaults().registerDefaults({{VLUserDefaultsHistoryGraphCommitViewSize, 1}});
        if (c.stored.isValid())
            defaults().setValue(VLUserDefaultsHistoryGraphCommitViewSize, c.stored);
        VLMigrationsInitializer::migrateCommitViewSizeIfNeeded();
        VLMigrationsInitializer::migrateCommitViewSizeIfNeeded();
        EXPECT_EQ(defaults().integerForKey(VLUserDefaultsHistoryGraphCommitViewSize), c.expected)
            << c.stored.toString().toStdString();
        EXPECT_TRUE(defaults().boolForKey(VLUserDefaultsMigrationsCommitViewSizeMigration));
    }
}

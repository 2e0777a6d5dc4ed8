/*
 * Drives the shared finder through the stored quick-open setting and checks isSearching() after
 * each change. The order matters: the initializer has to be running before the setting is changed,
 * because later starts and stops come from the change alone, with no call to the finder.
 */
#include "ModelFixture.h"
#include "UserDefaults.h"
#include "VLGitRepositoryFinder.h"
#include "VLGitRepositoryFinderInitializer.h"
#include "VLGitRepositoryFinderPathsManager.h"

// The quick-open switch starts and stops the shared finder; a change of the ignored folders
// restarts it only while the switch is on.
TEST_F(ModelFixture, theQuickOpenSwitchStartsAndStopsTheFinderAndTheIgnoredFoldersRestartItOnlyWhileOn)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString enabledKey = QString::fromLatin1(VLUserDefaultsQuickOpenEnabled);
    defaults.setValue(enabledKey, true);
    VLGitRepositoryFinderInitializer initializer;
    ASSERT_TRUE(initializer.initialize(nullptr));
    VLGitRepositoryFinder& finder = VLGitRepositoryFinder::sharedFinder();
    VLGitRepositoryFinderInitializer::startSharedFinderIfEnabled();
    EXPECT_TRUE(finder.isSearching());

    defaults.setValue(enabledKey, false);
    EXPECT_FALSE(finder.isSearching());
    VLGitRepositoryFinderPathsManager::sharedManager().addIgnoredFilePaths(
        {folders.path(QStringLiteral("a"))});
    EXPECT_FALSE(finder.isSearching()) << "the ignored folders do not start a switched-off finder";

    // The folder ignored while the switch was off must be picked up by this start.
    defaults.setValue(enabledKey, true);
    EXPECT_TRUE(finder.isSearching());
    EXPECT_TRUE(
        finder.excludedDirectoryURLs().contains(QUrl::fromLocalFile(folders.path(QStringLiteral("a")))));
    initializer.uninitialize();
    EXPECT_FALSE(finder.isSearching());
    // The defaults are shared, so the value set here is taken out again.
    defaults.removeObject(enabledKey);
}

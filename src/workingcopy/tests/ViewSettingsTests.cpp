/*
 * Tests the view settings from two sides: how they turn into status options, as a table of pure
 * conversions, and how the controller's setters store and announce them. The second test records
 * each posted snapshot through an observer, then compares the last one with what a fresh read of
 * the defaults returns.
 */
#include "ModelFixture.h"
#include "NotificationCenter.h"
#include "UserDefaults.h"
#include "VLWorkingTreeViewSettingsController.h"
#include "VLWorkingTreeViewSettingsToGitStatusOptionsTransformer.h"

#include <gtest/gtest.h>

namespace {

using Mode = VLWorkingTreeViewMode;

class ViewSettingsTest : public ModelFixture {};

TEST_F(ViewSettingsTest, statusOptionsListWhatTheSettingsShow)
{
    // The expected masks add up by bits: the tree alone gives 2, non-modified files add 4, and
    // ignored and assume-unchanged files together add 24. With everything on, the tree gives 2 + 4
    // + 24 = 30, while the list with the last two gives just 24.
    struct Case {
        Mode mode;
        bool nonModified, ignored, assumeUnchanged;
        VLGitStatusOptions options;
    };
    // Non-modified files count only in the tree.
    const Case cases[] = {
        {Mode::List, false, false, false, 0}, {Mode::List, true, false, false, 0},
        {Mode::List, false, true, true, 24},  {Mode::Tree, false, false, false, 2},
        {Mode::Tree, true, false, false, 6},  {Mode::Tree, true, true, true, 30},
    };
    for (const Case& c : cases) {
        VLWorkingTreeViewSettings settings;
        settings.viewMode = c.mode;
        settings.showsNonModifiedFiles = c.nonModified;
        settings.showsIgnoredFiles = c.ignored;
        settings.showsAssumeUnchangedFiles = c.assumeUnchanged;
        EXPECT_EQ(VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(settings),
                  c.options)
            << int(c.mode) << c.nonModified << c.ignored << c.assumeUnchanged;
    }
}

TEST_F(ViewSettingsTest, everySetterWritesAndAnnouncesTheWholeSettings)
{
    QList<VLWorkingTreeViewSettings> announced;
    // Registered before the controller exists, so no sender can be named and null is passed.
    const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLWorkingTreeViewSettingsDidChangeNotification), nullptr,
        [&](const Notification& notification) {
            announced.append(
                notification.userInfo.value(QString::fromLatin1(VLWorkingTreeViewSettingsObjectKey))
                    .value<VLWorkingTreeViewSettings>());
        });
    VLWorkingTreeViewSettingsController controller;
    controller.setWorkingTreeViewMode(Mode::Tree);
    // A toggle inverts the stored value, so the checks for true below rely on both settings being
    // off when the test starts.
    controller.toggleShowsIgnoredItems();
    controller.toggleShowsNonModifiedItems();
    // The same value again is still written and announced.
    controller.setShowsAssumeUnchangedItems(false);
    // An assertion that ends the test on failure, since last() below must not be called on an
    // empty list.
    ASSERT_EQ(announced.size(), 4);
    EXPECT_EQ(announced.last().viewMode, Mode::Tree);
    EXPECT_TRUE(announced.last().showsIgnoredFiles);
    EXPECT_TRUE(announced.last().showsNonModifiedFiles);
    EXPECT_FALSE(announced.last().showsAssumeUnchangedFiles);
    // currentViewSettings() reads through a controller of its own, so equality shows that the
    // announced values were really stored and not just posted.
    EXPECT_EQ(VLWorkingTreeViewSettings::currentViewSettings(), announced.last());
    controller.toggleShowsIgnoredItems();
    EXPECT_FALSE(VLWorkingTreeViewSettings::currentViewSettings().showsIgnoredFiles);
}

} // namespace

/*
 * Prepares the user defaults at application start in a fixed sequence: fallback values first, then
 * the cherry-pick migration, then the observer for failed writes, and last the forced window title
 * setting. The static steps share no members; they work together only through the standard user
 * defaults, so their order is what links them. The observer lives on after initialize has returned
 * and turns a failed write into an error shown to the user.
 */
#include "VLUserDefaultsInitializer.h"

#include "NotificationCenter.h"
#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLErrorController.h"
#include "VLGitRepositoryFinderInitializer.h"
#include "VLLog.h"
#include "VLOpenFileController.h"

#include <QApplication>
#include <QDir>
#include <QFont>

// The error argument is unnamed because no step here reports failure through it: the result is
// true in every case. Trouble with writing settings reaches the user through the observer instead.
bool VLUserDefaultsInitializer::initialize(ErrorPtr*)
{
    registerDefaults();
    registerTagsSortSettingsDefaults();
    migrateCherryPickDefaultsIfNeeded();
    // Must stay ahead of the window title write below, so that the observer already exists when
    // that write happens.
    observeWriteFailures();
    // The window title is always shown on this platform's window managers.
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsHideWindowTitle), false);
    return true;
}

// Needs a living QGuiApplication, since the file path font size is read from the application font.
// That size and the home folder are worked out when this runs, not fixed in the code. Hiding the
// window title is registered as true here, but initialize stores false over it.
void VLUserDefaultsInitializer::registerDefaults()
{
    // Turns a char array constant into a QString. The double-click action and the date format use
    // it for their value as well as their key, because those values are named string constants
    // too.
    const auto key = [](const char* name) { return QString::fromLatin1(name); };
    UserDefaults::standardUserDefaults().registerDefaults({
        {key(VLUserDefaultsDetailedLoggingEnabled), false},
        {key(VLUserDefaultsHideWindowTitle), true},
        {key(VLUserDefaultsGettingStartedPassed), false},
        {key(VLUserDefaultsQuickOpenEnabled), true},
        {key(VLUserDefaultsWorkingCopySpacebarAction), 1},
        {key(VLUserDefaultsWorkingCopyFileStatusDoubleClickAction),
         key(VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenFile)},
        {key(VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenSubmodules), true},
        // The desktop's own size ("Regular" in Preferences ▸ General): a fixed 12 points stands
        // out beside the 9 or 10 of most Linux desktops.
        {key(VLUserDefaultsWorkingCopyFilePathFontSize), QGuiApplication::font().pointSizeF()},
        {key(VLUserDefaultsWorkingCopyLineBreakMode), 3},
        {key(VLUserDefaultsWorkingCopyViewMode), 0},
        {key(VLUserDefaultsWorkingCopyShowNonModifiedItems), false},
        {key(VLUserDefaultsWorkingCopyShowIgnoredItems), false},
        {key(VLUserDefaultsWorkingCopyShowAssumeUnchangedItems), false},
        {key(VLUserDefaultsDiffContextLines), 7},
        {key(VLUserDefaultsHistoryMergeDiffMode), 0},
        {key(VLUserDefaultsDiffToolCompareDirectory), true},
        {key(VLUserDefaultsNumberOfCommitsInHistory), 100},
        {key(VLUserDefaultsHistoryGroupingType), 3},
        {key(VLUserDefaultsHistoryShowGraph), true},
        {key(VLUserDefaultsHistorySortByTopoOrder), true},
        {key(VLUserDefaultsHistorySortByDate), true},
        {key(VLUserDefaultsHistoryGraphCommitViewSize), 1},
        {key(VLUserDefaultsHistoryNoGraphCommitViewSize), 1},
        {key(VLUserDefaultsDateFormat), key(VLUserDefaultsDateFormatAbsolute)},
        {key(VLUserDefaultsAutoFetchTimeInterval), 1800},
        {key(VLUserDefaultsAlwaysPruneObsoleteRemoteBranches), true},
        {key(VLUserDefaultsDialogueOptionPushRecurseSubmoduleMode), 8},
        {key(VLUserDefaultsAlwaysSkipAutoStash), false},
        {key(VLUserDefaultsGroupsRefsInSidebar), true},
        {key(VLUserDefaultsShowReflogInSidebar), false},
        {key(VLUserDefaultsDefaultCloningDirectory), QDir::homePath()},
        {key(VLUserDefaultsCloneSuggestsPublicRepositories), 0},
        {key(VLUserDefaultsRecentCloningDirectories), QVariantMap()},
        {key(VLUserDefaultsMoveSubmoduleOptionRename), true},
        {key(VLUserDefaultsDialogueOptionUpdateSubmoduleRecursive), true},
    });
}

void VLUserDefaultsInitializer::registerTagsSortSettingsDefaults()
{
    UserDefaults::standardUserDefaults().registerDefaults(
        {{QString::fromLatin1(VLUserDefaultsTagsSortMode), 1}});
}

// Acts on one combination only: fast-forward true with merge commit false. True with true is left
// alone, and so is fast-forward false with either value. After clearing, fast-forward reads false,
// so the next start returns at the first test. As this runs at every start, code that stores that
// combination will find it cleared after a restart.
void VLUserDefaultsInitializer::migrateCherryPickDefaultsIfNeeded()
{
    auto& defaults = UserDefaults::standardUserDefaults();
    const QString fastForward = QString::fromLatin1(VLUserDefaultsDialogueOptionCherryPickUseFastForward);
    const QString mergeCommit =
        QString::fromLatin1(VLUserDefaultsDialogueOptionCherryPickAlwaysGenerateMergeCommit);
    if (!defaults.boolForKey(fastForward) || defaults.boolForKey(mergeCommit))
        return;
    defaults.setValue(fastForward, false);
    // Merge commit already reads false at this point, so the line above is the one that changes
    // what callers read.
    defaults.setValue(mergeCommit, false);
}

void VLUserDefaultsInitializer::observeWriteFailures()
{
    // The function-local static is initialized on the first call only, so calling this again adds
    // no second observer and no second alert. It also holds the token until the process ends.
    static const ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(UserDefaultsWriteDidFailNotification), &UserDefaults::standardUserDefaults(),
        [](const Notification& notification) {
            const QString path =
                notification.userInfo.value(QString::fromLatin1(UserDefaultsFilePathKey)).toString();
            // The texts are looked up in the "UserDefaults" translation context; changing the
            // context or the wording here loses their translations. The path is filled in after
            // translation, so translators see the %1 placeholder.
            const ErrorPtr error = VLAppErrors::appErrorWithCode(
                VLApplicationErrorCode::VLApplicationGenericError,
                {{QString::fromLatin1(ErrorDescriptionKey),
                  QCoreApplication::translate("UserDefaults", "Your Settings Could Not Be Saved")},
                 {QString::fromLatin1(ErrorFailureReasonKey),
                  QCoreApplication::translate("UserDefaults", "The file “%1” cannot be written.")
                      .arg(QDir::toNativeSeparators(path))},
                 {QString::fromLatin1(ErrorRecoverySuggestionKey),
                  QCoreApplication::translate("UserDefaults",
                                              "The settings you change are used until Velto quits.")}});
            // The window is looked up when the failure arrives, not when the observer is added. It
            // is null while no window of the application is active, for example early in the
            // start, and the error is then presented without a parent.
            if (QWidget* window = QApplication::activeWindow())
                VLErrorController::sharedController().presentError(error, window);
            else
                VLErrorController::sharedController().presentError(error);
        });
}

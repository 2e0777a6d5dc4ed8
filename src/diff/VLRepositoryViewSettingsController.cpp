/*
 * Reads and writes the shared diff settings straight through the user defaults and holds no copy,
 * so each diffOptions() call reflects what is stored at that moment.
 */
#include "VLRepositoryViewSettingsController.h"

#include "UserDefaults.h"
#include "VLGitDiffOptions.h"

VLRepositoryViewSettingsController& VLRepositoryViewSettingsController::sharedController()
{
    static VLRepositoryViewSettingsController controller;
    return controller;
}

qint64 VLRepositoryViewSettingsController::diffContextLines() const
{
    return UserDefaults::standardUserDefaults().integerForKey(
        QString::fromLatin1(VLUserDefaultsDiffContextLines));
}

void VLRepositoryViewSettingsController::setDiffContextLines(qint64 contextLines)
{
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDiffContextLines),
                                                  contextLines);
}

std::shared_ptr<VLGitDiffOptions> VLRepositoryViewSettingsController::diffOptions() const
{
    auto options = std::make_shared<VLGitDiffOptions>();
    // A negative stored number is raised to 0 before the unsigned cast; -1 would otherwise turn
    // into 18446744073709551615 context lines.
    options->contextLines = quint64(qMax<qint64>(0, diffContextLines()));
    options->mergeDiffMode = UserDefaults::standardUserDefaults().integerForKey(
        QString::fromLatin1(VLUserDefaultsHistoryMergeDiffMode));
    return options;
}

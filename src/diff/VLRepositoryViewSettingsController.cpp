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
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    defaults.setValue(QString::fromLatin1(VLUserDefaultsDiffContextLines), contextLines);
    defaults.synchronize();
}

std::shared_ptr<VLGitDiffOptions> VLRepositoryViewSettingsController::diffOptions() const
{
    auto options = std::make_shared<VLGitDiffOptions>();
    options->contextLines = quint64(qMax<qint64>(0, diffContextLines()));
    options->mergeDiffMode = UserDefaults::standardUserDefaults().integerForKey(
        QString::fromLatin1(VLUserDefaultsHistoryMergeDiffMode));
    return options;
}

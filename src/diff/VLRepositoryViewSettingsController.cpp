#include "VLRepositoryViewSettingsController.h"

#include "UserDefaults.h"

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

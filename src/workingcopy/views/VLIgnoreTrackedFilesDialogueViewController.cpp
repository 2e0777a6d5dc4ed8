/*
 * Words the question asked when files to be ignored or excluded are already tracked. The mode
 * selects the title and text; the buttons and the help page are the same for both.
 */
#include "VLIgnoreTrackedFilesDialogueViewController.h"

VLIgnoreTrackedFilesDialogueViewController::VLIgnoreTrackedFilesDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, VLGitIgnoreEntriesMode mode, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
    , m_mode(mode)
{
    // Git goes on tracking a file that is in the index whatever the patterns say, which is why
    // untracking is offered. A mode other than Exclude gets the ignore wording.
    if (mode == VLGitIgnoreEntriesMode::Exclude) {
        setMessageTitle(tr("Exclude Untracked Files?"));
        setMessageText(tr("One or more files are currently tracked and cannot be effectively excluded. Do you "
                          "want to untrack them before excluded?"));
    } else {
        setMessageTitle(tr("Ignore Untracked Files"));
        setMessageText(tr("Files that are already tracked by Git will not be ignored. However, one or more of "
                          "the files you selected are currently tracked.") +
                       QLatin1Char('\n') + tr("Do you want to untrack these files?"));
    }
    setSubmitButtonTitle(tr("Untrack"));
    setAlternateButtonTitle(tr("Skip Untrack"));
    setShowsAlternateButton(true);
    setCancelButtonTitle(tr("Cancel"));
    setHelpPath(QStringLiteral("working-copy/ignore-files/mac"));
}

/*
 * Sets up a confirmation without a content view. The message text is written only by
 * setRevision(), so that call has to come before the dialogue is shown.
 */
#include "VLRestoreTreeEntriesDialogueViewController.h"

#include "VLGitHelpers.h"

VLRestoreTreeEntriesDialogueViewController::VLRestoreTreeEntriesDialogueViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(tr("Restore Files in Working Copy"));
    setSubmitButtonTitle(tr("Restore"));
    setCancelButtonTitle(tr("Cancel"));
    setShowsContentView(false);
}

void VLRestoreTreeEntriesDialogueViewController::setRevision(const QString& revision)
{
    m_revision = revision;
    // Only the displayed text is shortened; revision() keeps the value as it was passed. A branch
    // name goes into the message whole.
    const QString shown = VLGitHelpers::isObjectHash(revision) ? VLGitHelpers::makeShortObjectHash(revision) : revision;
    setMessageText(tr("Restores the selected files at revision “%1” in your working copy. Any local changes in "
                      "these files will be discarded.")
                       .arg(shown));
}

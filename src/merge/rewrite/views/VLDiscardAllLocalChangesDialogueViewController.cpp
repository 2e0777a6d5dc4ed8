#include "VLDiscardAllLocalChangesDialogueViewController.h"

VLDiscardAllLocalChangesDialogueViewController::VLDiscardAllLocalChangesDialogueViewController(
    QObject* parent)
    : VLDialogueViewController(parent)
{
    setMessageTitle(tr("Discard All Local Changes"));
    // Edit ▸ Undo brings them back, so the message does not call it final.
    setMessageText(
        tr("Your working copy will be reset to the last committed state. All current local changes "
           "will be lost."));
    setSubmitButtonTitle(tr("Discard All Changes"));
    setHelpPath(QStringLiteral("working-copy/undo-changes/mac"));
}

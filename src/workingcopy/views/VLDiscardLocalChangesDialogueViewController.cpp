#include "VLDiscardLocalChangesDialogueViewController.h"

#include "VLSingleLineText.h"

VLDiscardLocalChangesDialogueViewController::VLDiscardLocalChangesDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
{
    setMessageTitle(tr("Discard Local Changes"));
    setSubmitButtonTitle(tr("Discard Changes"));
    setCancelButtonTitle(tr("Cancel"));
    setShowsContentView(false);
    setHelpPath(QStringLiteral("working-copy/undo-changes/mac"));
    setMessageText(messageTextForEntries({}));
}

void VLDiscardLocalChangesDialogueViewController::setWorkingTreeEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    m_workingTreeEntries = entries;
    setMessageText(messageTextForEntries(entries));
}

QString VLDiscardLocalChangesDialogueViewController::messageTextForEntries(
    const QList<VLGitWorkingTreeEntry>& entries)
{
    // Edit ▸ Undo Discard Changes puts the uncommitted changes back, so the question does not call
    // them lost.
    if (entries.size() == 1)
        return tr("Do you really want to revert “%1” to its last committed state?")
            .arg(VLSingleLineText::fromText(entries.first().fileName()));
    return tr("Do you really want to revert %1 files to their last committed state?").arg(entries.size());
}

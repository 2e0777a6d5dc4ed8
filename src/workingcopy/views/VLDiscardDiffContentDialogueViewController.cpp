/*
 * Asks for confirmation and stores whether to ask again. The check box starts from the stored
 * flag, and submitDialogue() writes its state back, so a changed tick has no effect until then.
 * Discarding is not done here: submitting only saves the flag and reports success.
 */
#include "VLDiscardDiffContentDialogueViewController.h"

#include "UserDefaults.h"
#include "VLWorkingCopyDefaults.h"

#include <QCheckBox>

VLDiscardDiffContentDialogueViewController::VLDiscardDiffContentDialogueViewController(
    std::shared_ptr<VLGitRepository> repository, const QString& discarded, QObject* parent)
    : VLDialogueViewController(parent)
    , m_repository(std::move(repository))
{
    setMessageTitle(tr("Discard Diff Content?"));
    // Edit ▸ Undo applies the discarded lines again, so the message does not call it final.
    setMessageText(tr("This will discard %1.").arg(discarded));
    setSubmitButtonTitle(tr("Discard Changes"));
    setCancelButtonTitle(tr("Cancel"));
    setShowsContentView(true);
}

QWidget* VLDiscardDiffContentDialogueViewController::loadContentView()
{
    m_alwaysDiscardCheckBox = new QCheckBox(tr("Do not ask again"));
    m_alwaysDiscardCheckBox->setChecked(
        userDefaults().boolForKey(QString::fromLatin1(VLUserDefaultsAlwaysDiscardDiffContent)));
    return m_alwaysDiscardCheckBox;
}

bool VLDiscardDiffContentDialogueViewController::submitDialogue(ErrorPtr*)
{
    // The box is null until loadContentView() has run; a submit before that leaves the stored flag
    // untouched.
    if (m_alwaysDiscardCheckBox)
        userDefaults().setValue(QString::fromLatin1(VLUserDefaultsAlwaysDiscardDiffContent),
                                m_alwaysDiscardCheckBox->isChecked());
    // Submitting has no failure path, so the error argument stays unnamed and unset.
    return true;
}

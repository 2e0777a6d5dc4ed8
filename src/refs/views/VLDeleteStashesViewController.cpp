/*
 * Words the delete question to fit the stashes it is given and keeps the list for the caller to
 * read back; the dropping itself is not done here.
 */
#include "VLDeleteStashesViewController.h"

#include "VLGitStash.h"

#include <QApplication>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLDeleteStashesViewController", source);
}

} // namespace

VLDeleteStashesViewController::VLDeleteStashesViewController(QObject* parent)
    : VLDialogueViewController(parent)
{
    setCancelButtonTitle(text("Cancel"));
    setHelpPath(QStringLiteral("working-copy/stash/mac"));
    // Gives the dialogue its plural texts until the real list is set.
    setStashes({});
}

void VLDeleteStashesViewController::setStashes(const QList<std::shared_ptr<VLGitStash>>& stashes)
{
    m_stashes = stashes;
    // One stash is named in the question; none or several share the plural wording.
    if (m_stashes.size() == 1) {
        setMessageTitle(text("Delete Stash"));
        // Edit ▸ Undo stores the stash back, so the question does not call its changes lost.
        setMessageText(
            text("Do you really want to delete the Stash “%1”?").arg(m_stashes.first()->refName()));
        setSubmitButtonTitle(text("Delete Stash"));
    } else {
        setMessageTitle(text("Delete Stashes"));
        setMessageText(text("Do you really want to delete the selected Stashes?"));
        setSubmitButtonTitle(text("Delete Stashes"));
    }
}

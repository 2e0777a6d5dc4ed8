/*
 * Words the confirmation sheet once, in the constructor, from two lists of names. The number of
 * remotes picks the singular or plural title, text and button; the branch names become one extra
 * sentence, or none. Nothing is deleted here and neither list is kept.
 */
#include "VLDeleteRemotesDialogueViewController.h"

#include <QApplication>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLDeleteRemotesDialogueViewController", source);
}

// Names a few of the branches and counts the rest, so that a long list keeps the sheet short.
QString trackingBranchesText(const QStringList& branchNames)
{
    constexpr int shownNames = 3;
    // An empty result tells the constructor to leave the paragraph out.
    if (branchNames.isEmpty())
        return {};
    if (branchNames.size() == 1)
        return text("The local branch “%1” will no longer have an upstream.").arg(branchNames.first());
    QStringList quoted;
    for (const QString& name : branchNames.mid(0, shownNames))
        quoted.append(text("“%1”").arg(name));
    QString names = quoted.join(text(", "));
    // With five branches a to e, the names read “a”, “b”, “c” and 2 more; with exactly three, no
    // remainder is added.
    if (branchNames.size() > shownNames)
        names = text("%1 and %2 more").arg(names).arg(branchNames.size() - shownNames);
    return text("%1 local branches (%2) will no longer have an upstream.").arg(branchNames.size()).arg(names);
}

} // namespace

VLDeleteRemotesDialogueViewController::VLDeleteRemotesDialogueViewController(
    const QStringList& remoteNames, const QStringList& trackingBranchNames, QObject* parent)
    : VLDialogueViewController(parent)
{
    setCancelButtonTitle(text("Cancel"));
    // Any other count takes the plural wording, an empty list included.
    if (remoteNames.size() == 1) {
        // The user is sure which remote goes only when its name is there.
        setMessageTitle(text("Delete Remote Repository “%1”").arg(remoteNames.first()));
        setMessageText(
            text("Removes the references to this remote in your local repository. The remote repository "
                 "itself (on the corresponding remote server) will not be deleted."));
        setSubmitButtonTitle(text("Delete Remote"));
    } else {
        setMessageTitle(text("Delete Remote Repositories"));
        setMessageText(
            text("Removes the references to the selected remotes in your local repository. The remote "
                 "repositories (on the corresponding remote server) will not be deleted."));
        setSubmitButtonTitle(text("Delete Remotes"));
    }
    // This has to follow the branches above: it reads back the text they set and adds the sentence
    // as a paragraph of its own.
    if (const QString tracking = trackingBranchesText(trackingBranchNames); !tracking.isEmpty())
        setMessageText(messageText() + QStringLiteral("\n\n") + tracking);
}

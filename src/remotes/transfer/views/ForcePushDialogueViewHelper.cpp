/*
 * Turns the commit counts and the status of a force push into translated sentences and an icon.
 * The functions are static and keep no state, so the caller works out the counts and the status
 * and passes them in. Text and icon come from two separate switches over the same status, so a new
 * status needs a case in both.
 */
#include "ForcePushDialogueViewHelper.h"

#include <QApplication>
#include <QStyle>

namespace {

// The context string and the English source together form the lookup key for translations.
// Changing either one makes Qt fall back to the English source until the translation files match
// again.
QString text(const char* source)
{
    return QApplication::translate("ForcePushDialogueViewHelper", source);
}

} // namespace

QString ForcePushDialogueViewHelper::aheadCommitsStatusTextForCount(qint64 count)
{
    if (count == 0)
        return text("Pushing this branch introduces no new commits.");
    if (count == 1)
        return text("Pushing this branch introduces 1 new commit.");
    return text("Pushing this branch introduces %1 new commits.").arg(count);
}

QString ForcePushDialogueViewHelper::behindCommitsStatusTextForCount(qint64 count,
                                                                     qint64 alreadyInBranchCount)
{
    // Zero and one have sentences of their own because the wording differs, not just the number;
    // only the plural carries a %1 to fill.
    const QString lost = count == 0 ? text("No commits will be overwritten on the remote branch.")
                         : count == 1
                             ? text("1 commit will be overwritten on the remote branch.")
                             : text("%1 commits will be overwritten on the remote branch.").arg(count);
    // With no copies, the first sentence stands alone. Otherwise a second one follows: count 2
    // with 3 copies gives "2 commits will be overwritten on the remote branch. 3 more of its
    // commits are already in your branch as copies."
    if (alreadyInBranchCount <= 0)
        return lost;
    // "more" where the sentence before counts commits too.
    const QString copies =
        alreadyInBranchCount == 1
            ? (count == 0 ? text("1 of its commits is already in your branch as a copy.")
                          : text("1 more of its commits is already in your branch as a copy."))
            : (count == 0 ? text("%1 of its commits are already in your branch as copies.")
                          : text("%1 more of its commits are already in your branch as copies."))
                  .arg(alreadyInBranchCount);
    return lost + u' ' + copies;
}

QString ForcePushDialogueViewHelper::statusTextForStatus(ForcePushStatus status,
                                                         qint64 newerRemoteCommitCount)
{
    // Shared by both warnings and by the unchecked status, which ask the user to look before
    // overwriting.
    const QString review =
        text("Carefully review that this is the revision you want to overwrite on the remote side.");
    switch (status) {
    case ForcePushStatus::none:
        return {};
    case ForcePushStatus::good:
        return text("This revision matches the last known revision before the history was rewritten.");
    case ForcePushStatus::noop:
        return text("Branch and Destination are at the same revision.");
    case ForcePushStatus::warningDefault:
        return text("The selected destination revision does not match the last known revision before the "
                    "history "
                    "was rewritten.") +
               u' ' + review;
    case ForcePushStatus::warningRemoteRefIsNewer:
        // Only this status uses newerRemoteCommitCount. The parentheses keep the review sentence
        // on both the singular and the plural, since + binds tighter than ?:.
        return (newerRemoteCommitCount == 1
                    ? text("There is a newer commit on the remote side.")
                    : text("There are %1 newer commits on the remote side.").arg(newerRemoteCommitCount)) +
               u' ' + review;
    case ForcePushStatus::unchecked:
        return text("The destination could not be checked.") + u' ' + review;
    }
    return {};
}

QIcon ForcePushDialogueViewHelper::statusImageForStatus(ForcePushStatus status)
{
    switch (status) {
    case ForcePushStatus::good:
    case ForcePushStatus::noop:
        // The theme's icon is preferred; the style's apply icon stands in where the theme has
        // none.
        return QIcon::fromTheme(QStringLiteral("emblem-ok-symbolic"),
                                QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
    case ForcePushStatus::warningDefault:
    case ForcePushStatus::warningRemoteRefIsNewer:
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    // An unchecked destination has a text but a null icon, so a caller can't take a missing icon
    // to mean there is no message.
    case ForcePushStatus::none:
    case ForcePushStatus::unchecked:
        break;
    }
    return {};
}

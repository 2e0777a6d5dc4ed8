/*
 * Deletes local branches and, on request, the remote branch a single one tracks. main filters the
 * names and takes snapshots, then deleteBranches passes the rest to the branch manager, whose
 * answer arrives in actionDidDeleteBranches on the main queue. When git reports unmerged branches,
 * actionDidFailWithError leaves the action open and asks the delegate, whose answer either starts
 * a second, forced pass or cancels. Results of both passes add up in the same members, from which
 * the final error text and the data for an undo are taken.
 */
#include "VLGitDeleteBranchesAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitDeleteBranchActionValidator.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"

#include <QCoreApplication>

#include <algorithm>

VLGitDeleteBranchesAction::VLGitDeleteBranchesAction(const std::shared_ptr<VLGitRepository>& repository,
                                                     QStringList branchRefNames)
    : VLGitAction(repository)
    , m_branchRefNames(std::move(branchRefNames))
{
}

void VLGitDeleteBranchesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    VLGitDeleteBranchActionValidator validator(repository());
    QStringList refNames;
    ErrorPtr refusal;
    for (const QString& name : m_branchRefNames) {
        const auto branch = repository()->branchForRefName(name);
        // A name without a branch is passed over silently, since it is already gone.
        if (!branch)
            continue;
        validator.branch = branch;
        // A refused branch does not stop the others; the last refusal is kept and shown only if no
        // branch remains.
        if (!validator.validate(&refusal))
            continue;
        refNames.append(name);
        m_branchInfos.append(VLGitBranchInfo::branchInfoWithBranch(*branch));
    }
    // Looked up before the deletion, because git drops the upstream setting together with the
    // branch. The count is taken after filtering: for a and b with b checked out, only a remains
    // and its upstream is chosen.
    if (m_deletesTrackedBranch && refNames.size() == 1)
        m_trackedRemoteBranch = VLGitTrackedRemoteBranchTransfers::trackedRemoteBranchOfBranch(
            *repository()->branchForRefName(refNames.first()));
    // Nothing left to delete is no command for git; when a branch was refused (the checked-out
    // one alone, say) the user learns why rather than seeing nothing happen.
    if (refNames.isEmpty()) {
        // The base method is called directly because git has not run, so there is no question to
        // ask and nothing to reload. Without a refusal every name was already gone, which counts
        // as success.
        if (refusal)
            VLGitAction::actionDidFailWithError(refusal);
        else
            actionDidFinish();
        return;
    }
    deleteBranches(refNames, m_forcesDeletion);
}

void VLGitDeleteBranchesAction::deleteBranches(const QStringList& refNames, bool force)
{
    // Keeps the action alive until the manager answers; the hop to the main queue keeps changes to
    // its members on one thread.
    const auto self = std::static_pointer_cast<VLGitDeleteBranchesAction>(shared_from_this());
    manager<VLGitBranchManager>().deleteBranchesWithRefNames(
        refNames, force,
        [self](const QStringList& deletedRefNames, const VLGitBranchSettings& branchSettings,
               const ErrorPtr& error) {
            MainQueue::async([self, deletedRefNames, branchSettings, error] {
                self->actionDidDeleteBranches(deletedRefNames, branchSettings, error);
            });
        });
}

void VLGitDeleteBranchesAction::actionDidDeleteBranches(const QStringList& deletedRefNames,
                                                        const VLGitBranchSettings& branchSettings,
                                                        const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // Merges rather than replaces, since this method runs a second time after a forced pass.
    m_deletedBranchSettings.insert(branchSettings);
    // The outer loop follows git's list, so the snapshots end up in the order of deletion and not
    // in the order requested.
    for (const QString& name : deletedRefNames)
        for (const VLGitBranchInfo& info : m_branchInfos)
            if (info.name == name)
                m_deletedBranchInfos.append(info);
    // The order matters: the remote branch is touched only when the local deletion left no error,
    // neither from this pass nor saved from the first one.
    if (error)
        actionDidFailWithError(error);
    else if (m_refusalBesideTheUnmerged)
        actionDidFailWithError(m_refusalBesideTheUnmerged);
    else if (m_trackedRemoteBranch && !m_deletedBranchInfos.isEmpty())
        deleteTrackedRemoteBranch();
    else
        actionDidFinish();
}

void VLGitDeleteBranchesAction::deleteTrackedRemoteBranch()
{
    const auto self = std::static_pointer_cast<VLGitDeleteBranchesAction>(shared_from_this());
    VLGitTrackedRemoteBranchTransfers::deleteRemoteBranch(
        repository(), *m_trackedRemoteBranch, [self](const ErrorPtr& error) {
            MainQueue::async([self, error] {
                if (error) {
                    self->actionDidFailWithError(error);
                    return;
                }
                // Recorded only after the remote confirmed the deletion, so that
                // deletedRemoteBranch stays empty after a failure.
                self->m_deletedRemoteBranch = self->m_trackedRemoteBranch;
                self->actionDidFinish();
            });
        });
}

void VLGitDeleteBranchesAction::forceDeleteBranchesWithUnmergedChanges()
{
    VL_ASSERT_MAIN_THREAD();
    // Asked and answered: a redo of this deletion forces it without asking again.
    m_forcesDeletion = true;
    // Only the branches in question go to git again; the merged ones were deleted in the first
    // pass.
    deleteBranches(m_branchRefNamesWithUnmergedChanges, true);
}

void VLGitDeleteBranchesAction::cancel()
{
    VL_ASSERT_MAIN_THREAD();
    m_aborted = true;
    // The branches deleted before the question stay deleted: the model learns of them.
    setNeedsReloadBranches(!m_deletedBranchInfos.isEmpty());
    // Without a saved refusal the error is null and stays null, so a plain cancel carries no
    // message.
    VLGitAction::actionDidAbortWithError(errorNamingTheBranchesLeft(m_refusalBesideTheUnmerged));
}

void VLGitDeleteBranchesAction::actionDidFailWithError(const ErrorPtr& error)
{
    if (error && error->code() == int(VLGitErrorCode::VLGitDeleteUnmergedBranchError)) {
        // Git's error lists the unmerged branches in its user info. With no names, or with the
        // delegate gone, there is nobody or nothing to ask, and the error is reported as a normal
        // failure below.
        m_branchRefNamesWithUnmergedChanges =
            error->userInfo().value(QString::fromLatin1(VLGitMultipleRefNamesErrorKey)).toStringList();
        if (const auto delegate = m_delegate.lock();
            delegate && !m_branchRefNamesWithUnmergedChanges.isEmpty()) {
            // Say a was deleted, b is unmerged and c was refused for another reason: the message
            // about c is saved here and reported once b is settled. Its generic code keeps that
            // later report from asking the question again.
            if (!error->userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey)).toString().isEmpty())
                m_refusalBesideTheUnmerged = VLGitErrors::appGitErrorWithCode(
                    VLGitErrorCode::VLGitGenericError,
                    {{QString::fromLatin1(VLGitErrorMessageErrorKey),
                      error->userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey))}});
            // The action stays unfinished after this return, until the delegate's answer calls
            // forceDeleteBranchesWithUnmergedChanges or cancel.
            delegate->actionWantsForceDeleteBranches(*this);
            return;
        }
    }
    // Some branches may be gone despite the error, so the model is reloaded on failure as well.
    setNeedsReloadBranches(true);
    setNeedsReloadRemotes(m_deletesTrackedBranch);
    VLGitAction::actionDidFailWithError(errorNamingTheBranchesLeft(error));
}

ErrorPtr VLGitDeleteBranchesAction::errorNamingTheBranchesLeft(const ErrorPtr& error) const
{
    // With a single branch the original error says enough. This also leaves a failed remote
    // deletion unchanged, as that happens only when one branch was to go.
    if (!error || m_branchInfos.size() < 2)
        return error;
    QStringList deleted;
    QStringList left;
    for (const VLGitBranchInfo& info : m_branchInfos) {
        const bool wasDeleted =
            std::any_of(m_deletedBranchInfos.cbegin(), m_deletedBranchInfos.cend(),
                        [&](const VLGitBranchInfo& done) { return done.name == info.name; });
        (wasDeleted ? deleted : left).append(QStringLiteral("\u201c%1\u201d").arg(info.name));
    }
    QString reason = QCoreApplication::translate("VLGitDeleteBranchesAction", "Not deleted: %1.")
                         .arg(left.join(QStringLiteral(", ")));
    if (!deleted.isEmpty())
        reason = QCoreApplication::translate("VLGitDeleteBranchesAction", "Deleted: %1.")
                     .arg(deleted.join(QStringLiteral(", "))) +
                 QLatin1Char(' ') + reason;
    // Starts from a copy, so domain, code and other details survive and only the description and
    // reason change. For a deleted and b left, the reason reads: Deleted: “a”. Not deleted: “b”.
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(
        QString::fromLatin1(ErrorDescriptionKey),
        QCoreApplication::translate("VLGitDeleteBranchesAction", "Not All Branches Were Deleted"));
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), reason);
    return Error::make(error->domain(), error->code(), userInfo);
}

void VLGitDeleteBranchesAction::actionDidFinish()
{
    setNeedsReloadBranches(true);
    setNeedsReloadRemotes(m_deletesTrackedBranch);
    VLGitAction::actionDidFinish();
}

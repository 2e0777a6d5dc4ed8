#include "VLRefsRepositoryCommands.h"

#include "VLAppErrors.h"
#include "VLConfirmationAlert.h"
#include "VLDeleteBranchesViewController.h"
#include "VLGitBranch.h"
#include "VLGitBranchInfo.h"
#include "VLGitDeleteBranchActionValidator.h"
#include "VLGitDeleteBranchesAction.h"
#include "VLGitRestoreBranchesAction.h"
#include "VLUndoLock.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLGitRepositoryController", source);
}

// A branch name is one word to the reader: a word joiner after each hyphen keeps the text from
// breaking its line inside the name ("keep-" above "unmerged-work").
QString withUnbreakableHyphens(QString name)
{
    return name.replace(QLatin1Char('-'), QStringLiteral("-\u2060"));
}

// Asks on the repository window whether the branches git refused as unmerged go anyway.
class ForceDeleteQuestion : public VLGitDeleteBranchesActionDelegate {
public:
    explicit ForceDeleteQuestion(std::weak_ptr<VLGitRepositoryController> controller)
        : m_controller(std::move(controller))
    {
    }

    void actionWantsForceDeleteBranches(VLGitDeleteBranchesAction& action) override
    {
        const auto deleteAction =
            std::static_pointer_cast<VLGitDeleteBranchesAction>(action.shared_from_this());
        const auto controller = m_controller.lock();
        QWidget* window = controller ? controller->repositoryWindow() : nullptr;
        if (!window) {
            deleteAction->cancel();
            return;
        }
        const QStringList& names = action.branchRefNamesWithUnmergedChanges();
        const bool isOne = names.size() == 1;
        VLConfirmationAlert::present(
            window, isOne ? text("Could Not Delete Branch") : text("Could Not Delete Branches"),
            isOne
                ? text(
                      "The branch \u201c%1\u201d contains unmerged changes. Do you really want to delete it?")
                      .arg(withUnbreakableHyphens(names.first()))
                : text("Some branches contain unmerged changes. Do you really want to delete them?"),
            text("Delete"), [deleteAction](bool confirmed) {
                if (confirmed)
                    deleteAction->forceDeleteBranchesWithUnmergedChanges();
                else
                    deleteAction->cancel();
            });
    }

private:
    const std::weak_ptr<VLGitRepositoryController> m_controller;
};

QString deleteBranchesUndoName(qsizetype count)
{
    return count == 1 ? QStringLiteral("Delete Branch") : QStringLiteral("Delete %1 Branches").arg(count);
}

} // namespace

void VLRefsRepositoryCommands::deleteBranches(const QList<std::shared_ptr<VLGitBranch>>& branches)
{
    if (branches.isEmpty())
        return;
    // Asked first, the user would confirm a deletion git then refuses. Of several, git deletes the
    // others and the alert names the one left.
    if (branches.size() == 1) {
        VLGitDeleteBranchActionValidator validator(repository());
        validator.branch = branches.first();
        if (ErrorPtr refusal; !validator.validateBranchIsNotCheckedOutElsewhere(&refusal)) {
            presentError(VLAppErrors::titledValidationError(
                refusal, text("Can't Delete \u201c%1\u201d").arg(branches.first()->refName())));
            return;
        }
    }
    showSheet([&] { return std::make_unique<VLDeleteBranchesViewController>(branches); },
              [](VLRefsRepositoryCommands& self, VLDeleteBranchesViewController& dialogue) {
                  QStringList names;
                  for (const auto& branch : dialogue.branches())
                      if (!branch->refName().isEmpty())
                          names.append(branch->refName());
                  self.deleteBranchesWithRefNames(names, dialogue.forcesDeletion(),
                                                  dialogue.deletesTrackedBranch());
              });
}

void VLRefsRepositoryCommands::deleteBranchesWithRefNames(const QStringList& refNames, bool forceDeletion,
                                                          bool deletesTrackedBranch)
{
    auto action = std::make_shared<VLGitDeleteBranchesAction>(repository(), refNames);
    action->setForcesDeletion(forceDeletion);
    action->setDeletesTrackedBranch(deletesTrackedBranch);
    const auto question = std::make_shared<ForceDeleteQuestion>(weakController());
    action->setDelegate(question);
    // Filled when the action ends: the undo brings back what was deleted, not what was asked for,
    // and stays off until then.
    const auto undoLock = std::make_shared<VLUndoLock>(repository());
    struct Deleted {
        QList<VLGitBranchInfo> branchInfos;
        VLGitBranchSettings branchSettings;
        std::optional<VLGitTrackedRemoteBranchTransfers::RemoteBranch> remoteBranch;
        bool forcesDeletion = false; // also once the user confirmed deleting unmerged changes
    };
    const auto deleted = std::make_shared<Deleted>();
    deleted->forcesDeletion = forceDeletion;
    action->setUndoAction(registerUndo([deleted, deletesTrackedBranch](VLRefsRepositoryCommands& commands) {
        commands.restoreBranchesWithBranchInfos(deleted->branchInfos, deleted->branchSettings,
                                                deleted->forcesDeletion, deletesTrackedBranch,
                                                deleted->remoteBranch);
    }));
    setUndoActionName(deleteBranchesUndoName(refNames.size()));
    const auto weakSelf = weakController();
    performAction(action, [weakSelf, action, deleted, question, undoLock](const ErrorPtr& error) {
        undoLock->release();
        const auto self = lockCommands(weakSelf);
        if (!self)
            return;
        deleted->branchInfos = action->deletedBranchInfos();
        deleted->branchSettings = action->deletedBranchSettings();
        deleted->remoteBranch = action->deletedRemoteBranch();
        deleted->forcesDeletion = action->forcesDeletion();
        if (deleted->branchInfos.isEmpty())
            self->invalidateUndoAction(action->undoAction());
        else
            // Git may have kept some (the checked-out branch): the step names what went.
            self->renameUndoAction(action->undoAction(), deleteBranchesUndoName(deleted->branchInfos.size()));
        if (error)
            self->presentError(error);
    });
}

void VLRefsRepositoryCommands::restoreBranchesWithBranchInfos(
    const QList<VLGitBranchInfo>& branchInfos, const VLGitBranchSettings& branchSettings, bool forceDeletion,
    bool deletesTrackedBranch,
    const std::optional<VLGitTrackedRemoteBranchTransfers::RemoteBranch>& remoteBranch)
{
    // The redo deletes what came back, never a branch of the same name the user made meanwhile.
    const auto names = std::make_shared<QStringList>();
    for (const VLGitBranchInfo& info : branchInfos)
        names->append(info.name);
    registerUndo([names, forceDeletion, deletesTrackedBranch](VLRefsRepositoryCommands& c) {
        c.deleteBranchesWithRefNames(*names, forceDeletion, deletesTrackedBranch);
    });
    // An undo given before the deletion ended has nothing to bring back yet.
    if (branchInfos.isEmpty())
        return;
    // A branch that cannot come back (one of its name was made meanwhile) is reported, and so is a
    // remote branch that cannot be published again; when none came back, the step stays.
    const auto action =
        std::make_shared<VLGitRestoreBranchesAction>(repository(), branchInfos, remoteBranch, branchSettings);
    performAction(action, [weakSelf = weakController(), action, names](const ErrorPtr& error) {
        const auto self = error ? lockCommands(weakSelf) : nullptr;
        if (!self)
            return;
        if (action->restoredBranchNames().isEmpty()) {
            self->controller().presentUndoStepRefusedByGit(error, deleteBranchesUndoName(names->size()));
            return;
        }
        *names = action->restoredBranchNames();
        self->presentError(error);
    });
}

#pragma once

#include "VLGitFlowBranchKind.h"
#include "VLGitRepositoryOperation.h"

#include <QList>
#include <QString>

// What a release or hotfix finish that stopped part-way (killed, or ended by a failure) left: the
// script merges the branch into the production branch, tags that merge, merges the tag into the
// development branch and deletes the branch last, skipping on a new run what is done.
struct VLGitFlowStoppedFinish {
    VLGitFlowBranchKind kind = VLGitFlowBranchKind::Release;
    QString branchName;
    // Without the git-flow prefix.
    QString name;
    QString productionBranch;
    QString developmentBranch;
    QString tagName;
    bool isTagged = false;
    bool isInDevelopmentBranch = false;

    bool operator==(const VLGitFlowStoppedFinish&) const = default;
};

// Reads, from the repository alone, the finishes of the given release and hotfix branches that
// stopped part-way: a branch still there whose tip the production branch contains below its own
// tip. A stopped merge (conflict) is not one of them: git's merge shows and Continue goes on.
class VLGitFlowReadStoppedFinishesOperation : public VLGitRepositoryOperation {
public:
    // The branches as (kind, short ref name, name without the git-flow prefix).
    struct Branch {
        VLGitFlowBranchKind kind;
        QString branchName;
        QString name;
    };

    VLGitFlowReadStoppedFinishesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                          const std::shared_ptr<VLGitRepository>& repository,
                                          QList<Branch> branches);

    QList<VLGitFlowStoppedFinish> stoppedFinishes() const { return m_stoppedFinishes; }

protected:
    void execute() override;

private:
    const QList<Branch> m_branches;
    QList<VLGitFlowStoppedFinish> m_stoppedFinishes;
};

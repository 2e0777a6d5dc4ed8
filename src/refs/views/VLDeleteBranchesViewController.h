#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QCheckBox;
class VLGitBranch;

// "Delete Branch" or "Delete Branches": confirms the deletion and whether branches that are not
// fully merged go without asking again, and, for one branch that tracks a remote branch, whether
// that remote branch is deleted on its remote too.
class VLDeleteBranchesViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLDeleteBranchesViewController(QList<std::shared_ptr<VLGitBranch>> branches,
                                            QObject* parent = nullptr);

    const QList<std::shared_ptr<VLGitBranch>>& branches() const { return m_branches; }
    bool forcesDeletion() const;
    // Offered for exactly one branch that tracks a remote branch.
    bool canDeleteTrackedBranch() const;
    bool deletesTrackedBranch() const;

protected:
    QWidget* loadContentView() override;

private:
    const QList<std::shared_ptr<VLGitBranch>> m_branches;
    QPointer<QCheckBox> m_forceCheckBox;
    QPointer<QCheckBox> m_trackedCheckBox;
};

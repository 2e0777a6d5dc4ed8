#pragma once

#include "VLViewController.h"

#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QToolButton;
class VLBaseBranchStatusController;
class VLGitBranch;
class VLGitRepository;

inline constexpr char VLUserDefaultsDefaultBaseBranch[] = "VLUserDefaultsDefaultBaseBranch";

// The strip above the commit list while it compares the shown branch with a base branch: the base
// branch, chosen with the ref selector among the local branches, how many of its commits the shown branch lacks
// and has beyond it, and a warning when merging it would conflict. It picks a base branch when none
// is chosen: the one last chosen in any repository, else the most relevant branch not shown.
class VLHistoryCommitListBaseBranchHeaderViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLHistoryCommitListBaseBranchHeaderViewController(std::shared_ptr<VLGitRepository> repository,
                                                               QObject* parent = nullptr);
    ~VLHistoryCommitListBaseBranchHeaderViewController() override;

    // The refs the list shows, as full names; the first is the compared branch.
    void setShownRefs(const QStringList& fullRefNames);
    const std::shared_ptr<VLGitBranch>& baseBranch() const { return m_baseBranch; }
    // As the user's choice: it becomes the default base branch of every repository.
    void selectBaseBranch(const std::shared_ptr<VLGitBranch>& branch);
    // Told when the user picked another base branch.
    void setBaseBranchDidChangeHandler(std::function<void()> handler) { m_baseBranchDidChange = std::move(handler); }
    // Counts again when a commit of either branch or the shown refs changed since the last update.
    void update();

    QToolButton* baseBranchButton();
    QLabel* behindBaseBranchCommitCountLabel();
    QLabel* aheadBaseBranchCommitCountLabel();
    QLabel* mergeConflictWarningLabel();
    VLBaseBranchStatusController& baseBranchStatusController() const { return *m_statusController; }

protected:
    QWidget* loadView() override;

private:
    void restoreBaseBranch();
    void updateViewComponents();
    void showRefSelector();

    const std::shared_ptr<VLGitRepository> m_repository;
    std::unique_ptr<VLBaseBranchStatusController> m_statusController;
    std::shared_ptr<VLGitBranch> m_baseBranch;
    QStringList m_shownRefs;
    QString m_countedState; // what the last count was made for
    std::function<void()> m_baseBranchDidChange;
    QToolButton* m_baseBranchButton = nullptr;
    QLabel* m_behindLabel = nullptr;
    QLabel* m_aheadLabel = nullptr;
    QLabel* m_conflictLabel = nullptr;
};

#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QComboBox;
class VLGitBranch;
class VLGitRemoteBranch;
class VLGitRepository;

// "Push Branch": a local branch to a remote branch, preset by a drag or a menu.
class VLPushBranchDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLPushBranchDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                                QObject* parent = nullptr);

    // Before the view loads; none selects the first branch and the remote branch it tracks (else
    // the first one).
    void setSelectedBranch(const std::shared_ptr<VLGitBranch>& branch) { m_selectedBranch = branch; }
    void setSelectedRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch)
    {
        m_selectedRemoteBranch = remoteBranch;
    }
    std::shared_ptr<VLGitBranch> selectedBranch() const { return m_selectedBranch; }
    std::shared_ptr<VLGitRemoteBranch> selectedRemoteBranch() const { return m_selectedRemoteBranch; }

    bool validatesSubmitButton() const override { return m_canSubmit; }

protected:
    QWidget* loadContentView() override;
    void viewDidLoad() override;

private:
    void updateValidation();

    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<std::shared_ptr<VLGitBranch>> m_branches;
    const QList<std::shared_ptr<VLGitRemoteBranch>> m_remoteBranches;
    std::shared_ptr<VLGitBranch> m_selectedBranch;
    std::shared_ptr<VLGitRemoteBranch> m_selectedRemoteBranch;
    bool m_canSubmit = false;
    QPointer<QComboBox> m_branchPopUp;
    QPointer<QComboBox> m_remoteBranchPopUp;
};

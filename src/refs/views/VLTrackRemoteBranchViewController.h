#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class VLGitRemoteBranch;
class VLGitRepository;

// "Track Remote Branch": a new local branch from a remote branch that tracks it; its name is
// proposed from the remote branch and checked like any new branch's.
class VLTrackRemoteBranchViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLTrackRemoteBranchViewController(std::shared_ptr<VLGitRepository> repository,
                                               QObject* parent = nullptr);

    const QList<std::shared_ptr<VLGitRemoteBranch>>& remoteBranches() const { return m_remoteBranches; }
    std::shared_ptr<VLGitRemoteBranch> selectedRemoteBranch() const;
    // Before the view loads.
    void setSelectedRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch);
    QString refName() const;
    bool checksOutBranch() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    void updateSelection();
    void validateInput();

    const std::shared_ptr<VLGitRepository> m_repository;
    QList<std::shared_ptr<VLGitRemoteBranch>> m_remoteBranches;
    std::shared_ptr<VLGitRemoteBranch> m_selectedRemoteBranch;
    QPointer<QComboBox> m_remoteBranchPopUp;
    QPointer<QLineEdit> m_refNameField;
    QPointer<QCheckBox> m_checkOutBranchCheckbox;
    bool m_isInputValid = false;
};

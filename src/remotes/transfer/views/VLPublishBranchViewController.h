#pragma once

#include "VLDialogueViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class VLGitBranch;
class VLGitRemote;
class VLGitRepository;
class VLRemotePopUp;

// "Publish Branch": a local branch, the remote to create it on, its name there (the branch's own
// name at first) and whether the local branch then tracks it.
class VLPublishBranchViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLPublishBranchViewController(std::shared_ptr<VLGitRepository> repository,
                                           QObject* parent = nullptr);

    // Before the view loads; none selects the last branch by name and the first remote.
    void setSelectedBranch(const std::shared_ptr<VLGitBranch>& branch);
    void setSelectedRemote(const std::shared_ptr<VLGitRemote>& remote) { m_selectedRemote = remote; }

    const QList<std::shared_ptr<VLGitBranch>>& branches() const { return m_branches; }
    const QList<std::shared_ptr<VLGitRemote>>& remotes() const { return m_remotes; }
    std::shared_ptr<VLGitBranch> selectedBranch() const { return m_selectedBranch; }
    std::shared_ptr<VLGitRemote> selectedRemote() const { return m_selectedRemote; }
    // Trimmed.
    QString branchName() const;
    bool tracksBranch() const;

    bool validatesSubmitButton() const override { return m_canSubmit; }

protected:
    QWidget* loadContentView() override;
    void viewDidLoad() override;

private:
    void updateValidation();
    void updateTrackingState();
    QString remoteTrackingRefName(const QString& name) const;

    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<std::shared_ptr<VLGitBranch>> m_branches;
    const QList<std::shared_ptr<VLGitRemote>> m_remotes;
    std::shared_ptr<VLGitBranch> m_selectedBranch;
    std::shared_ptr<VLGitRemote> m_selectedRemote;
    QString m_presetBranchName;
    bool m_canSubmit = false;
    QPointer<QComboBox> m_branchPopUp;
    QPointer<VLRemotePopUp> m_remotePopUp;
    QPointer<QLineEdit> m_branchNameField;
    QPointer<QCheckBox> m_trackCheckbox;
    // The user's choice, kept while a Subversion remote, which no branch can track, is chosen.
    bool m_tracksChosen = true;
};

#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <memory>

class QLineEdit;
class VLGitRemoteBranch;
class VLGitRepository;

// "Rename Remote Branch": the branch's new name on its remote, preset to the current one.
// Submitting is possible once the name differs and the rename validator accepts it; otherwise its
// reason is shown.
class VLRenameRemoteBranchViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLRenameRemoteBranchViewController(std::shared_ptr<VLGitRepository> repository,
                                       std::shared_ptr<VLGitRemoteBranch> remoteBranch,
                                       QObject* parent = nullptr);

    const std::shared_ptr<VLGitRemoteBranch>& remoteBranch() const { return m_remoteBranch; }
    // Trimmed.
    QString theNewName() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    void validateName();

    const std::shared_ptr<VLGitRepository> m_repository;
    const std::shared_ptr<VLGitRemoteBranch> m_remoteBranch;
    const QString m_oldName;
    QPointer<QLineEdit> m_nameField;
    bool m_isNameValid = false;
};

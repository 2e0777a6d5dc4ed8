#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <memory>

class QLineEdit;
class VLGitBranch;
class VLGitRepository;

// "Rename Branch": the new name, preset to the current one. Submitting is possible once the name
// differs and the rename validator accepts it; otherwise its reason is shown.
class VLRenameBranchDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLRenameBranchDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                         std::shared_ptr<VLGitBranch> branch, QObject* parent = nullptr);

    const std::shared_ptr<VLGitBranch>& branch() const { return m_branch; }
    QString theNewName() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    // Runs the validator on the name as typed and shows its reason.
    void validateName();

    const std::shared_ptr<VLGitRepository> m_repository;
    const std::shared_ptr<VLGitBranch> m_branch;
    QPointer<QLineEdit> m_nameField;
    bool m_isNameValid = false;
};

/*
 * Declares a dialog that checks a typed name on each edit and answers for its submit button from
 * the stored result.
 */
#pragma once

#include "VLDialogueViewController.h"

#include <memory>

class QLineEdit;
class VLGitRepository;
class VLGitSubmodule;

// "Rename Submodule": a new name that follows ref-name rules and no other submodule has.
class VLRenameSubmoduleViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLRenameSubmoduleViewController(std::shared_ptr<VLGitRepository> repository,
                                    std::shared_ptr<VLGitSubmodule> submodule, QObject* parent = nullptr);

    const std::shared_ptr<VLGitSubmodule>& submodule() const { return m_submodule; }
    QString destinationName() const;
    bool validatesSubmitButton() const override { return m_isNameValid; }

protected:
    QWidget* loadContentView() override;

private:
    void validateName();

    const std::shared_ptr<VLGitRepository> m_repository;
    const std::shared_ptr<VLGitSubmodule> m_submodule;
    // Null until loadContentView() runs; the loaded view owns it.
    QLineEdit* m_nameField = nullptr;
    // Starts false, so the unchanged name can't be submitted.
    bool m_isNameValid = false;
};

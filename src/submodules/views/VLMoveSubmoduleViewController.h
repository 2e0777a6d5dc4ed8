#pragma once

#include "VLDialogueViewController.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class VLGitRepository;
class VLGitSubmodule;

// "Move Submodule": a new path inside the working tree where nothing is yet, and whether the
// submodule takes it as its name (remembered for the next time).
class VLMoveSubmoduleViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLMoveSubmoduleViewController(std::shared_ptr<VLGitRepository> repository,
                                  std::shared_ptr<VLGitSubmodule> submodule, QObject* parent = nullptr);

    const std::shared_ptr<VLGitSubmodule>& submodule() const { return m_submodule; }
    QString destinationPath() const;
    // `VLGitMoveSubmoduleOption...` bits.
    qint64 options() const;
    bool validatesSubmitButton() const override { return m_isPathValid; }

protected:
    QWidget* loadContentView() override;

private:
    void validatePath();

    const std::shared_ptr<VLGitRepository> m_repository;
    const std::shared_ptr<VLGitSubmodule> m_submodule;
    QLineEdit* m_pathField = nullptr;
    QCheckBox* m_renameBox = nullptr;
    bool m_isPathValid = false;
};

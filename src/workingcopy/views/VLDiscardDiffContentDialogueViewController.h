#pragma once

#include "VLDialogueViewController.h"

#include <memory>

class QCheckBox;
class VLGitRepository;

// Asks before a chunk, lines or a mode change are discarded, naming what goes ("the selected
// lines of “f.txt”"); its check box stops the question for later discards.
class VLDiscardDiffContentDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLDiscardDiffContentDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                               const QString& discarded, QObject* parent = nullptr);

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    QCheckBox* alwaysDiscardCheckBox() const { return m_alwaysDiscardCheckBox; }

protected:
    QWidget* loadContentView() override;
    bool submitDialogue(ErrorPtr* error) override;

private:
    std::shared_ptr<VLGitRepository> m_repository;
    QCheckBox* m_alwaysDiscardCheckBox = nullptr;
};

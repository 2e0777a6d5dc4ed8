#pragma once

#include "VLDialogueViewController.h"

#include <QPointer>
#include <memory>

class QCheckBox;
class QLineEdit;
class VLGitRepository;

// "Create New Branch": its name, where it starts (HEAD's branch unless given) and whether it
// tracks the start branch. Submitting checks the name before the sheet ends.
class VLCreateNewBranchViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLCreateNewBranchViewController(std::shared_ptr<VLGitRepository> repository,
                                             QObject* parent = nullptr);

    QString refName() const;
    QString startingRevision() const;
    void setStartingRevision(const QString& revision);
    // `VLGitBranchManager::CreateBranchOptions`.
    unsigned createBranchOptions() const;

protected:
    QWidget* loadContentView() override;
    bool submitDialogue(ErrorPtr* error) override;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    QString m_startingRevision;
    QPointer<QLineEdit> m_refNameField;
    QPointer<QLineEdit> m_startingRevisionField;
    QPointer<QCheckBox> m_trackCheckBox;
};

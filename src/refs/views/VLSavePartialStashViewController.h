#pragma once

#include "VLDialogueViewController.h"
#include "VLGitWorkingTreeEntry.h"

#include <QList>
#include <QPointer>
#include <memory>

class QLineEdit;
class VLGitRepository;

// "Save Partial Stash": a message for a stash of the chosen entries alone; the rest of the working
// copy, staged changes of other files included, stays as it is.
class VLSavePartialStashViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    VLSavePartialStashViewController(std::shared_ptr<VLGitRepository> repository,
                                     QList<VLGitWorkingTreeEntry> workingTreeEntries, QObject* parent = nullptr);

    const QList<VLGitWorkingTreeEntry>& workingTreeEntries() const { return m_workingTreeEntries; }
    QString message() const;

protected:
    QWidget* loadContentView() override;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<VLGitWorkingTreeEntry> m_workingTreeEntries;
    QPointer<QLineEdit> m_messageField;
};

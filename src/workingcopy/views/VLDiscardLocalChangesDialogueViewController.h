/*
 * Declares a dialogue whose question follows from the entries it holds. The setter replaces the
 * list and rewrites the text together, while the getter returns the whole list, including folders
 * that the question may have left out of its count.
 */
#pragma once

#include "VLDialogueViewController.h"
#include "VLGitWorkingTreeEntry.h"

#include <QList>
#include <memory>

class VLGitRepository;

// Asks before the entries' local changes are thrown away, naming the file or the count.
class VLDiscardLocalChangesDialogueViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    explicit VLDiscardLocalChangesDialogueViewController(std::shared_ptr<VLGitRepository> repository,
                                                         QObject* parent = nullptr);

    const QList<VLGitWorkingTreeEntry>& workingTreeEntries() const { return m_workingTreeEntries; }
    void setWorkingTreeEntries(const QList<VLGitWorkingTreeEntry>& entries);
    static QString messageTextForEntries(const QList<VLGitWorkingTreeEntry>& entries);

private:
    std::shared_ptr<VLGitRepository> m_repository;
    QList<VLGitWorkingTreeEntry> m_workingTreeEntries;
};

/*
 * Declares the dialogue that picks a remote for a Git LFS transfer; the caller reads kind() and
 * selectedRemote() for the outcome.
 */
#pragma once

#include "VLDialogueViewController.h"
#include "VLGitLFSTransferOperation.h"

#include <QList>
#include <QPointer>
#include <memory>

class VLGitRemote;
class VLGitRepository;
class VLRemotePopUp;

// "Fetch", "Pull" or "Push" of Git LFS objects: one remote of the repository, the most relevant
// one first and chosen.
class VLLFSRemoteViewController : public VLDialogueViewController {
    Q_OBJECT
public:
    // The kind is fixed for the life of the dialogue.
    VLLFSRemoteViewController(std::shared_ptr<VLGitRepository> repository,
                              VLGitLFSTransferOperation::Kind kind, QObject* parent = nullptr);

    VLGitLFSTransferOperation::Kind kind() const { return m_kind; }
    const QList<std::shared_ptr<VLGitRemote>>& remotes() const { return m_remotes; }
    // Null when the repository has no remotes.
    std::shared_ptr<VLGitRemote> selectedRemote() const { return m_selectedRemote; }

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const VLGitLFSTransferOperation::Kind m_kind;
    // Read once at construction; remotes added while the dialogue is open do not appear. Must stay
    // declared after m_repository and before m_selectedRemote, which are initialized in that
    // order.
    const QList<std::shared_ptr<VLGitRemote>> m_remotes;
    std::shared_ptr<VLGitRemote> m_selectedRemote;
    QPointer<VLRemotePopUp> m_remotePopUp;
};

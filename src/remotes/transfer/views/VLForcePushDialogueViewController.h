/*
 * Declares the force push dialogue, which owns the branch and destination choices and is the
 * delegate of its own status controller. Selections are shared pointers into the two lists, and
 * m_canPush carries the latest verdict to the submit button.
 */
#pragma once

#include "ForcePushStatusControllerDelegate.h"
#include "VLDialogueViewController.h"

#include <QList>
#include <QPointer>
#include <memory>

class ForcePushStatusController;
class QComboBox;
class QLabel;
class VLGitBranch;
class VLGitRemoteBranch;
class VLGitRepository;

// "Force Push with Lease": a local branch onto one of its remote branches, showing what the push
// introduces and overwrites and whether the destination is where the branch's lease says.
class VLForcePushDialogueViewController : public VLDialogueViewController,
                                          private ForcePushStatusControllerDelegate {
    Q_OBJECT
public:
    // initialRevision preselects the branch at that revision; an empty one expresses no
    // preference.
    VLForcePushDialogueViewController(std::shared_ptr<VLGitRepository> repository, QString initialRevision,
                                      QObject* parent = nullptr);
    ~VLForcePushDialogueViewController() override;

    const QList<std::shared_ptr<VLGitBranch>>& branches() const { return m_branches; }
    // Null if the repository has no branch that is neither detached nor orphaned.
    std::shared_ptr<VLGitBranch> selectedBranch() const { return m_selectedBranch; }
    // The remote branches, the one the selected branch tracks first.
    const QList<std::shared_ptr<VLGitRemoteBranch>>& destinations() const { return m_destinations; }
    // Null if there is no selected branch or no remote branch.
    std::shared_ptr<VLGitRemoteBranch> selectedDestination() const { return m_selectedDestination; }
    ForcePushStatusController& statusController() const { return *m_statusController; }
    QString statusText() const;

    bool validatesSubmitButton() const override;

protected:
    QWidget* loadContentView() override;

private:
    void reloadDestinations();
    void updateStatus();
    // Inherited privately, so outside code cannot use the dialogue as a delegate; only the class
    // itself can register it.
    void forcePushStatusControllerDidUpdate(ForcePushStatusController& controller) override;

    const std::shared_ptr<VLGitRepository> m_repository;
    const QString m_initialRevision;
    // Must stay declared after m_repository, from which it is constructed.
    const std::shared_ptr<ForcePushStatusController> m_statusController;
    QList<std::shared_ptr<VLGitBranch>> m_branches;
    std::shared_ptr<VLGitBranch> m_selectedBranch;
    QList<std::shared_ptr<VLGitRemoteBranch>> m_destinations;
    std::shared_ptr<VLGitRemoteBranch> m_selectedDestination;
    // False from each change of selection until the controller reports a status that permits a
    // push.
    bool m_canPush = false;
    // The widgets belong to the view; these pointers are null before it is loaded and become null
    // when it is destroyed.
    QPointer<QComboBox> m_branchPopUp;
    QPointer<QComboBox> m_destinationPopUp;
    QPointer<QLabel> m_aheadCommitsLabel;
    QPointer<QLabel> m_behindCommitsLabel;
    QPointer<QLabel> m_statusLabel;
    QPointer<QLabel> m_statusImageView;
    static constexpr int StatusImageSize = 16;
};

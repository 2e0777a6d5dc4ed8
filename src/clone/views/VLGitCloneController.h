#pragma once

#include "Error.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class VLGitCloneActivity;
class VLGitCloneRepositoryAction;
class VLDialogueWindowController;
class VLGitCloneDialogueViewController;
class VLDialogueViewController;
class VLServiceRepository;
class VLServicesCloneDialogueViewController;

// Starts clones for the user: the Git or SVN dialogue as a sheet of the window (modal without one),
// then the clone action. A failed clone's error is shown (a cancelled one's never); a finished
// clone says "Clone Finished". Main thread.
class VLGitCloneController : public QObject {
    Q_OBJECT
public:
    static VLGitCloneController& sharedController();

    void cloneGitRepository(QWidget* window);
    void cloneSVNRepository(QWidget* window);
    // The dialogue of the known hosting-service repository the URL names, else the Git dialogue
    // filled in with the URL (a link, a dropped text); nothing is cloned without the user's submit.
    // A string that is no remote URL only beeps. The LFS box as given (a restart's), else the
    // dialogue's own default.
    void cloneRepositoryAtURL(const QString& remoteURLString, QWidget* window,
                              std::optional<bool> usesLFSClone = std::nullopt);
    // The dialogue of a hosting-service account's repository: the SVN one for a Subversion
    // repository, else the Git one.
    void cloneServiceRepository(const std::shared_ptr<VLServiceRepository>& repository, QWidget* window,
                                std::optional<bool> usesLFSClone = std::nullopt);
    // Without a dialogue: over the repository's default connection into the default clone folder
    // under the repository's name (not numbered: a taken folder is refused before anything is
    // made), with its submodules, and its LFS files where the user's global settings have Git LFS's
    // filter, as the dialogue's box at start; the dialogue when either cannot be made.
    void quickCloneServiceRepository(const std::shared_ptr<VLServiceRepository>& repository, QWidget* window);
    void cancelCloneWithUUID(const QString& uuid) const;
    // The clone-activity list's commands, each an action of its own.
    void cancelCloneActivities(const QList<std::shared_ptr<VLGitCloneActivity>>& activities) const;
    void removeCloneActivities(const QList<std::shared_ptr<VLGitCloneActivity>>& activities) const;
    void clearFinishedCloneActivities() const;
    // Clones the activity's remote into its folder again, without a dialogue (the destination is
    // checked before anything is made); the old activity goes. A destination the clone would refuse
    // now (a failed clone keeps what git left there) opens the dialogue filled in with the remote
    // instead, so that the user picks another one; the activity then stays.
    void restartCloneActivity(const std::shared_ptr<VLGitCloneActivity>& activity, QWidget* window);

    // The dialogue on screen, for tests; null when none or of the other kind.
    VLGitCloneDialogueViewController* dialogueViewController() const;
    VLServicesCloneDialogueViewController* serviceDialogueViewController() const;

private:
    VLGitCloneController() = default;
    // The submit handler reads the dialogue it is given.
    void showDialogue(std::unique_ptr<VLDialogueViewController> dialogue, QWidget* window,
                      std::function<void(VLDialogueViewController&, QWidget*)> submitted);
    void performClone(VLGitCloneDialogueViewController& dialogue, QWidget* window);
    void performServiceClone(VLServicesCloneDialogueViewController& dialogue, QWidget* window);
    void performCloneAction(const std::shared_ptr<VLGitCloneRepositoryAction>& action, QWidget* window) const;

    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
};

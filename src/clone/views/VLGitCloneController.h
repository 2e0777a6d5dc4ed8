#pragma once

#include "Error.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;
class VLGitCloneActivity;
class VLGitCloneRepositoryAction;
class VLDialogueWindowController;
class VLGitCloneDialogueViewController;

// Starts clones for the user: the Git or SVN dialogue as a sheet of the window (modal without one),
// then the clone action. A failed clone's error is shown (a cancelled one's never); a finished
// clone says "Clone Finished". Main thread.
class VLGitCloneController : public QObject {
    Q_OBJECT
public:
    static VLGitCloneController& sharedController();

    void cloneGitRepository(QWidget* window);
    void cloneSVNRepository(QWidget* window);
    // The Git dialogue filled in with the URL (a link, a dropped text); nothing is cloned without
    // the user's submit.
    void cloneRepositoryAtURL(const QString& remoteURLString, QWidget* window);
    void cancelCloneWithUUID(const QString& uuid) const;
    // The clone-activity list's commands, each an action of its own.
    void cancelCloneActivities(const QList<std::shared_ptr<VLGitCloneActivity>>& activities) const;
    void removeCloneActivities(const QList<std::shared_ptr<VLGitCloneActivity>>& activities) const;
    void clearFinishedCloneActivities() const;
    // Clones the activity's remote into its folder again, without a dialogue (the destination is
    // checked before anything is made); the old activity goes.
    void restartCloneActivity(const std::shared_ptr<VLGitCloneActivity>& activity, QWidget* window);

    // The dialogue on screen, for tests; null when none.
    VLGitCloneDialogueViewController* dialogueViewController() const;

private:
    VLGitCloneController() = default;
    void showDialogue(std::unique_ptr<VLGitCloneDialogueViewController> dialogue, QWidget* window);
    void performClone(VLGitCloneDialogueViewController& dialogue, QWidget* window);
    void performCloneAction(const std::shared_ptr<VLGitCloneRepositoryAction>& action, QWidget* window) const;

    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
};

#pragma once

#include "Error.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;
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

    // The dialogue on screen, for tests; null when none.
    VLGitCloneDialogueViewController* dialogueViewController() const;

private:
    VLGitCloneController() = default;
    void showDialogue(std::unique_ptr<VLGitCloneDialogueViewController> dialogue, QWidget* window);
    void performClone(VLGitCloneDialogueViewController& dialogue, QWidget* window);

    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
};

#pragma once

#include "GitRunner.h"
#include "VLGitActionController.h"

#include <QList>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class VLDialogueWindowController;
class VLGitRemote;

// Presents the Git errors of one repository: logs each one without its secrets, stays silent for
// parse and invalid-repository errors, offers its own dialogues for a missing git-svn and for
// remote connection problems, and otherwise shows the error with the Git command's output.
// Main thread only.
class VLGitErrorController : public VLGitActionController {
public:
    using RepositoryHandler = std::function<void(const std::shared_ptr<VLGitRepository>& repository)>;
    using RemoteHandler = std::function<void(const std::shared_ptr<VLGitRemote>& remote)>;
    using RefusalHandler =
        std::function<void(const std::shared_ptr<VLGitRepository>& repository, const ErrorPtr& refusal)>;
    using IndexLockRemover =
        std::function<void(const std::shared_ptr<VLGitRepository>& repository,
                           std::function<void(const ErrorPtr& error)> completionHandler)>;

    // Without a repository for dialogues that present with a window of their own. Made shared (as
    // actionControllerWithRepository does), it releases each sheet once the sheet has ended.
    explicit VLGitErrorController(const std::shared_ptr<VLGitRepository>& repository = nullptr);
    static std::shared_ptr<VLGitErrorController>
    actionControllerWithRepository(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitErrorController>
    sharedControllerForRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Installed by the application: opening a repository in a window, and editing a remote's
    // connection settings (the dialogue offers that only when an editor is installed).
    static void setRepositoryOpener(RepositoryHandler opener);
    static void setRemoteConnectionEditor(RemoteHandler editor);
    // Editing a remote's own push URL, offered where a push found no repository there.
    static void setRemotePushURLEditor(RemoteHandler editor);
    // Pulling into the head branch, offered beside a push the remote refused for commits the
    // branch does not have (the refusal names the remote and its branch), and beside a pull that
    // could only have fast-forwarded.
    static void setPuller(RefusalHandler puller);
    // Installed by the working-tree area: removing the index.lock a git ended abruptly left. The
    // sheet of a locked index offers it only while no git Velto started runs in the repository.
    static void setIndexLockRemover(IndexLockRemover remover);

    // The repository's window through the installed presenter; null when there is none.
    QWidget* repositoryWindow() const;

    void presentError(const ErrorPtr& error);
    // Without a window the dialogue runs application-modally.
    void presentError(const ErrorPtr& error, QWidget* window);
    void presentGitRemoteConnectionError(const ErrorPtr& error, QWidget* window);
    void presentGitSVNInstallationError(const ErrorPtr& error);
    // A folder the user asked to open that git took no repository from: why, from git's lookup
    // error (none for a Git directory without its working tree), as a sheet on the window.
    void presentUnopenedFolder(const QString& path, const ErrorPtr& lookupError, QWidget* window);
    // The index is locked and nothing of Velto's runs there: the lock was left behind, and the
    // sheet offers to remove it. The command is not run again; the user runs it once more.
    void presentStaleIndexLockError(const ErrorPtr& error, QWidget* window);
    // The index is locked by a git that still runs there, started elsewhere: nothing to remove.
    void presentIndexLockOfRunningGitError(const ErrorPtr& error, const GitRunner::RunningProcess& running,
                                           QWidget* window);
    // By code alone, whatever the domain: 1000, 1001 and 1100 to 1105.
    static bool isGitRemoteConnectionError(const Error& error);

    // The dialogues shown as sheets now.
    QList<VLDialogueWindowController*> dialogueWindowControllers() const;

private:
    void beginSheet(const std::shared_ptr<VLDialogueWindowController>& dialogue, QWidget* window,
                    std::function<void(int response)> completionHandler);
    void openRepository() const;
    bool isIndexLockError(const Error& error) const;
    // No git of Velto's may have taken the lock.
    bool isIndexLockStale() const;
    // The working tree's and the Git directory's paths.
    QStringList repositoryFolders() const;

    std::vector<std::shared_ptr<VLDialogueWindowController>> m_dialogueWindowControllers;
};

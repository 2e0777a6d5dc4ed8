#pragma once

#include "VLActionNotificationDelegate.h"
#include "VLGitActionController.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <unordered_map>

class QUrl;
class QWidget;
class VLDialogueViewController;
class VLDialogueWindowController;
class VLGitMergeProcessInfo;
class VLGitSetGPGSigningEnabledAction;
class VLGitSetRepositoryDescriptionAction;
class VLGitSetRepositoryUserAction;
class VLGitBranch;
struct VLGitBranchInfo;
class VLGitRef;
class VLGitRemoteBranch;
class VLGitStash;
struct VLGitStashInfo;
class VLGitTag;
struct VLGitTagInfo;
class VLGitWorkingTreeEntry;
class VLGitWorkingTreeSnapshot;

// The command surface of one repository. Each command shows its dialogue on the repository
// window when it needs input, performs its action through the action controller and presents the
// action's error in its did-perform step. Command groups live in feature files of their own.
// It is the notification delegate of the actions it performs, so their results reach the desktop.
// Main thread only.
class VLGitRepositoryController : public VLGitActionController, public VLActionNotificationDelegate {
public:
    using VLGitActionController::VLGitActionController;
    static std::shared_ptr<VLGitRepositoryController>
    actionControllerWithRepository(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLGitRepositoryController>
    sharedControllerForRepository(const std::shared_ptr<VLGitRepository>& repository);

    QWidget* repositoryWindow() const;

    // Everything (127).
    void reload();
    // Its own did-perform step runs before the handler.
    void reloadWithOptions(qint64 options, VLAction::CompletionHandler completionHandler = {});
    void controllerDidPerformReloadRepositoryAction(const VLGitReloadRepositoryAction& reloadAction) override;

    void editRepositoryDescription();
    // Nothing without a window.
    void editRepositoryDescriptionInWindow(QWidget* window);
    void setRepositoryDescription(const std::optional<QString>& description);

    void editRepositoryUser();
    // Nothing without a window.
    void editRepositoryUserInWindow(QWidget* window);
    // Each value is written only when given.
    void setRepositoryUserName(const std::optional<QString>& userName,
                               const std::optional<QString>& userEmail);
    void setRepositoryUserName(const std::optional<QString>& userName,
                               const std::optional<QString>& userEmail,
                               const std::optional<QString>& userGPGKey);
    void setGPGKeyWithFingerprint(const QString& fingerprint);
    void setGPGSigningEnabled(bool gpgSigningEnabled);

    // Makes the snapshot of the working tree's changed entries that are not unmerged; null when
    // there are none or it could not be made.
    using WorkingTreeSnapshotter = std::function<QVariant()>;
    void setWorkingTreeSnapshotter(WorkingTreeSnapshotter snapshotter)
    {
        m_snapshotter = std::move(snapshotter);
    }
    void addMergeSequenceStep(VLGitMergeProcessInfo& info) const;
    // Drops the steps that an undo went back over.
    void invalidateMergeSequenceSteps(VLGitMergeProcessInfo& info) const;
    // Stores a new snapshot in the current step; a record without a current step is left as it is.
    void updateSnapshotsInMergeProcessInfo(VLGitMergeProcessInfo& info) const;

    // The repository's .gitattributes in the editor.
    void openGitAttributesInEditor();
    // Opens a file of the working tree in the user's editor; installed by the application.
    using FileEditorOpener = std::function<void(const QUrl& fileURL)>;
    static void setFileEditorOpener(FileEditorOpener opener);
    // Opening files through the opener the application installs: executables and desktop entries
    // open in the editor, never run.
    enum class FileOpening {
        DefaultApplication,
        Application,
        OtherApplication,
        FileManager,
        Terminal,
        Editor
    };
    using FileOpener =
        std::function<void(FileOpening opening, const QList<QUrl>& fileURLs, const QString& application)>;
    // Files opened by any area go through the one opener (+OpenFiles.cpp).
    static void setFileOpener(FileOpener opener);
    static void openFiles(FileOpening opening, const QList<QUrl>& fileURLs, const QString& application = {});

    // Branch and stash commands; they and their dialogues are defined with the refs area's views.
    // Their undo steps name what they take back by commit hash: a branch goes only while it is
    // where it was created, a stash is found however the list was renumbered meanwhile.
    // The start is given, else HEAD's branch; nothing without a window.
    void createNewBranch(const QString& startingRevision = {});
    // The start is a branch, tag or remote-branch name, or a commit.
    void createBranchWithName(const QString& name, const QString& startingRevision, unsigned options);
    // Checkouts: of a branch, tag or commit as an undo step "Checkout Revision" whose undo checks
    // out what HEAD was before; of a remote branch through a local branch that tracks it, asking
    // before an existing branch of that name changes its upstream. Local changes may be stashed.
    void checkoutRevision(const QString& revision);
    // The "Check Out Revision" sheet, preset with the revision (empty: the most relevant ref).
    void showCheckoutRevisionDialogueWithRevision(const QString& revision = {});
    // Checking out files at a revision (+CheckoutFiles.cpp, with the refs area's views): after the
    // restore sheet (none for the second, which is also the redo), the paths get their index entries
    // and contents at the revision, an undo step "Checkout Files" whose undo puts back a full
    // snapshot of every path taken first. When the snapshot fails nothing is checked out and its
    // error is shown; a failed checkout withdraws its step, as it changed nothing.
    void checkoutFilePaths(const QStringList& filePaths, const QString& revision);
    void performCheckoutFilePaths(const QStringList& filePaths, const QString& revision);
    // Asks for the revision among the refs (or typed), then reverts the entries to it.
    void revertEntriesToRevision(const QList<VLGitWorkingTreeEntry>& entries);
    void performCheckoutActionWithRevision(const QString& revision);
    void checkoutRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch);
    void checkoutRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch, const QString& refName);
    // Renaming asks for the new name; it is never forced, so no branch is ever replaced.
    void renameBranch(const std::shared_ptr<VLGitBranch>& branch);
    void renameBranchWithRefName(const QString& refName, const QString& newRefName);
    // Deleting asks first; unmerged branches are deleted only once confirmed. The undo step brings
    // back exactly the branches that were deleted.
    void deleteBranches(const QList<std::shared_ptr<VLGitBranch>>& branches);
    void deleteBranchesWithRefNames(const QStringList& refNames, bool forceDeletion);
    // Upstreams by full ref name, each an undo step.
    void setUpstream(const std::shared_ptr<VLGitRef>& upstream, const std::shared_ptr<VLGitBranch>& branch);
    void setUpstream(const QString& upstreamRefName, const QString& branchRefName,
                     const QString& currentUpstream);
    void unsetUpstreamForBranch(const std::shared_ptr<VLGitBranch>& branch);
    void unsetUpstream(const QString& upstreamRefName, const QString& branchRefName);
    // A new branch from the remote branch that tracks it, checked out when asked.
    void trackRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch);
    void saveStash();
    void saveStashWithMessage(const QString& message, unsigned options, const QList<QByteArray>& paths = {});
    // A stash of the entries alone (+SavePartialStash.cpp), untracked ones included: the first asks
    // for a message, the second saves at once without one. Other staged files stay staged.
    void saveStashWithEntries(const QList<VLGitWorkingTreeEntry>& entries);
    void quickSaveStashWithEntries(const QList<VLGitWorkingTreeEntry>& entries);
    // The dialogue, with the stash (the newest when none) preselected.
    void applyStash(const std::shared_ptr<VLGitStash>& stash);
    void applyStashWithInfo(const VLGitStashInfo& stashInfo, unsigned options);
    // Asks first.
    void deleteStashes(const QList<std::shared_ptr<VLGitStash>>& stashes);
    void deleteStashesWithInfos(const QList<VLGitStashInfo>& stashInfos);

    // Tag commands, defined with the refs area's views. Creating is the undo step "Create Tag": its
    // undo deletes the tag only while it names the object created, its redo brings that very object
    // back (a signed tag comes back signed). Deleting is "Delete Tag" ("Delete %1 Tags"), undone
    // by restoring the same objects.
    // The start is given, else HEAD's branch; nothing without a window.
    void createNewTagFromRevision(const QString& revision = {});
    // The start is a branch, tag or remote-branch name, or a commit; signing needs a message and a key.
    void createTagWithName(const QString& name, const QString& startingRevision, const QString& message,
                           bool signsTag, const QString& gpgKeyFingerprint);
    // Asks first.
    void deleteTags(const QList<std::shared_ptr<VLGitTag>>& tags);
    void deleteTagsWithInfos(const QList<VLGitTagInfo>& tagInfos);
    // Shows what checking the tag's signature gave: good, bad, an unknown key, none.
    void verifyTag(const std::shared_ptr<VLGitTag>& tag);

    // What every area's repository commands (VLRepositoryCommands) share.
    // This controller, as the target of its undo steps.
    std::shared_ptr<VLGitRepositoryController> sharedRepositoryController();
    // Performs the action and presents its error once it ended.
    void performActionWithDidPerform(const std::shared_ptr<VLGitAction>& action);
    // Performs an action whose undo step is registered: a failed one withdraws its step (unless it
    // ran as a redo) and presents its error, one that succeeded runs `onSucceeded`. The inverse
    // actions of undo steps present nothing.
    void performUndoableAction(const std::shared_ptr<VLGitAction>& action,
                               std::function<void()> onSucceeded = {});
    void performSilently(const std::shared_ptr<VLGitAction>& action);
    // Shows the dialogue as a sheet on the window; `submitted` runs when the user submits it.
    void beginDialogueSheet(QWidget* window, std::unique_ptr<VLDialogueViewController> viewController,
                            std::function<void(VLGitRepositoryController&)> submitted);
    // The same on the repository window, nothing without one: `make` (called only with a window)
    // gives the dialogue, preset; `submitted` runs with it when the user submits it.
    template <class Make>
    void showSheet(
        Make make,
        std::function<void(VLGitRepositoryController&, typename std::invoke_result_t<Make>::element_type&)>
            submitted);

    // The same, with the dialogue's response however the sheet ended.
    void beginDialogueSheet(QWidget* window, std::unique_ptr<VLDialogueViewController> viewController,
                            std::function<void(VLGitRepositoryController&, int response)> ended);
    // The repository commands of an area, one object of each type per controller, made on first use.
    class AreaCommands {
    public:
        virtual ~AreaCommands() = default;
    };
    template <class Commands> Commands& commands();

    VLDialogueWindowController* dialogueWindowController() const { return m_dialogueWindowController.get(); }

    // Posted without the action's user info.
    void deliverUserNotificationWithTitle(const QString& title, const QString& subtitle,
                                          const QString& informativeText,
                                          const QVariantMap& userInfo) override;
    // Pending(remotes): removeRepositoryActivity and removeRepositoryActivities, which do nothing,
    // once the repository activity record exists.

private:
    // The values of one identity change, each only when it is set.
    struct RepositoryUserValues {
        std::optional<QString> name;
        std::optional<QString> email;
        std::optional<QString> gpgKey;
    };

    // Performs the action; once it ended, its did-perform step runs while this controller lives, and
    // then the handler.
    template <class Action>
    void performActionWithDidPerform(const std::shared_ptr<Action>& action,
                                     void (VLGitRepositoryController::*didPerform)(const Action&),
                                     VLAction::CompletionHandler completionHandler = {});
    // The did-perform step of every command: presents the action's error.
    void controllerDidPerformAction(const VLGitAction& action);

    // The undo step performs the action with the two values swapped.
    void performSetRepositoryDescriptionAction(const std::optional<QString>& description,
                                               const std::optional<QString>& previousDescription);
    void performSetRepositoryUserAction(const RepositoryUserValues& values,
                                        const RepositoryUserValues& previousValues);

    void controllerDidPerformSetRepositoryUserAction(const VLGitSetRepositoryUserAction& action);

    void undoCheckoutRevision(const QString& revision, const QString& previousRevision);
    void performCheckoutFilePaths(const QStringList& filePaths, const QString& revision,
                                  const VLGitWorkingTreeSnapshot& snapshot);
    void performCheckoutRemoteBranch(const std::shared_ptr<VLGitRemoteBranch>& remoteBranch,
                                     const QString& localRefName);
    void restoreBranchesWithBranchInfos(const QList<VLGitBranchInfo>& branchInfos, bool forceDeletion);
    void performTrackRemoteBranch(const QString& remoteBranchRefName, const QString& refName,
                                  bool checksOutBranch);
    void undoSaveStash(const VLGitStashInfo& stashInfo, const QString& message, unsigned options,
                       const QList<QByteArray>& paths);
    void undoDeleteStashes(const QList<VLGitStashInfo>& stashInfos);
    void undoCreateTag(const VLGitTagInfo& tagInfo);
    void undoDeleteTags(const QList<VLGitTagInfo>& tagInfos);

    using CommandsFactory = std::unique_ptr<AreaCommands> (*)(VLGitRepositoryController& controller);
    AreaCommands& commandsOfType(std::type_index type, CommandsFactory factory);

    std::shared_ptr<VLDialogueWindowController> m_dialogueWindowController;
    WorkingTreeSnapshotter m_snapshotter;
    std::unordered_map<std::type_index, std::unique_ptr<AreaCommands>> m_commands;
};

template <class Commands> Commands& VLGitRepositoryController::commands()
{
    return static_cast<Commands&>(commandsOfType(
        typeid(Commands), [](VLGitRepositoryController& controller) -> std::unique_ptr<AreaCommands> {
            return std::make_unique<Commands>(controller);
        }));
}

template <class Make>
void VLGitRepositoryController::showSheet(
    Make make,
    std::function<void(VLGitRepositoryController&, typename std::invoke_result_t<Make>::element_type&)>
        submitted)
{
    QWidget* window = repositoryWindow();
    if (!window)
        return;
    auto viewController = make();
    auto* dialogue = viewController.get();
    beginDialogueSheet(window, std::move(viewController),
                       [dialogue, submitted = std::move(submitted)](VLGitRepositoryController& self) {
                           submitted(self, *dialogue);
                       });
}

/*
 * Fixes the vocabulary of the repository UI commands: the notification names, the user info keys
 * for their arguments and the class whose methods post them. A caller gets the controller of a
 * repository and calls a method; observers register for the same constants and read the arguments
 * by the same keys. Changing a constant therefore changes both ends together, as long as neither
 * writes the string out.
 */
#pragma once

#include <QString>
#include <memory>

class VLGitRepository;

// Each of these names must stay distinct: VLRepositoryUICommandObserver chooses the delegate
// method by this text alone, so two equal names would run two commands at once.
inline constexpr char VLRepositoryUIShowWorkingCopyNotification[] =
    "VLRepositoryUIShowWorkingCopyNotification";
inline constexpr char VLRepositoryUIShowHistoryNotification[] = "VLRepositoryUIShowHistoryNotification";
inline constexpr char VLRepositoryUIShowStashesNotification[] = "VLRepositoryUIShowStashesNotification";
inline constexpr char VLRepositoryUIShowReflogNotification[] = "VLRepositoryUIShowReflogNotification";
inline constexpr char VLRepositoryUIShowPullRequestsNotification[] =
    "VLRepositoryUIShowPullRequestsNotification";
inline constexpr char VLRepositoryUIShowRepositorySettingsNotification[] =
    "VLRepositoryUIShowRepositorySettingsNotification";
inline constexpr char VLRepositoryUIShowBranchNotification[] = "VLRepositoryUIShowBranchNotification";
inline constexpr char VLRepositoryUIShowTagNotification[] = "VLRepositoryUIShowTagNotification";
inline constexpr char VLRepositoryUIShowRemoteSettingsNotification[] =
    "VLRepositoryUIShowRemoteSettingsNotification";
inline constexpr char VLRepositoryUIShowRemoteBranchNotification[] =
    "VLRepositoryUIShowRemoteBranchNotification";
inline constexpr char VLRepositoryUIShowSubmoduleSettingsNotification[] =
    "VLRepositoryUIShowSubmoduleSettingsNotification";
inline constexpr char VLRepositoryUIShowFileHistoryNotification[] =
    "VLRepositoryUIShowFileHistoryNotification";
// Carries a file path and a revision, like the file history, raw file and tree notifications.
inline constexpr char VLRepositoryUIShowBlameNotification[] = "VLRepositoryUIShowBlameNotification";
inline constexpr char VLRepositoryUIShowRawFileNotification[] = "VLRepositoryUIShowRawFileNotification";
inline constexpr char VLRepositoryUIShowTreeNotification[] = "VLRepositoryUIShowTreeNotification";
inline constexpr char VLRepositoryUIShowCommitNotification[] = "VLRepositoryUIShowCommitNotification";
// Serves both compose methods; the presence of the message key tells them apart.
inline constexpr char VLRepositoryUIComposeCommitNotification[] = "VLRepositoryUIComposeCommitNotification";
inline constexpr char VLRepositoryUIInvokeDiffToolNotification[] = "VLRepositoryUIInvokeDiffToolNotification";
inline constexpr char VLRepositoryUIExpandAllDiffsInChangesetNotification[] =
    "VLRepositoryUIExpandAllDiffsInChangesetNotification";
inline constexpr char VLRepositoryUICollapseAllDiffsInChangesetNotification[] =
    "VLRepositoryUICollapseAllDiffsInChangesetNotification";

// Used for branches, tags and remote branches.
inline constexpr char VLRepositoryUIRefNameKey[] = "refName";
inline constexpr char VLRepositoryUIRemoteNameKey[] = "remoteName";
inline constexpr char VLRepositoryUISubmoduleNameKey[] = "submoduleName";
// Holds a non-empty path except in the tree command, where "" is the root folder.
inline constexpr char VLRepositoryUIFilePathKey[] = "filePath";
// Holds the commit hash in the blame command.
inline constexpr char VLRepositoryUIRevisionKey[] = "revision";
inline constexpr char VLRepositoryUICommitMessageKey[] = "commitMessage";

// Posts one repository's UI commands: whatever shows the repository shows the view asked for. The
// repository's ObjectID travels in the user info, as for every repository notification. Main thread.
class VLRepositoryUIController {
public:
    // One per repository record object, while it lives.
    static std::shared_ptr<VLRepositoryUIController>
    sharedControllerForRepository(const std::shared_ptr<VLGitRepository>& repository);
    // Public because std::make_shared calls it. A controller built directly bypasses the registry,
    // yet its posts look the same to observers, which compare only the repository ID.
    explicit VLRepositoryUIController(std::shared_ptr<VLGitRepository> repository);

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }

    void showWorkingCopy();
    void showHistory();
    void showStashes();
    void showReflog();
    void showRepositorySettings();
    // From here through showRawFileForFilePath() each argument must be non-empty.
    void showBranchWithRefName(const QString& refName);
    void showTagWithRefName(const QString& refName);
    void showRemoteSettingsForRemoteWithName(const QString& remoteName);
    void showRemoteBranchWithRefName(const QString& refName);
    void showSubmoduleSettingsForSubmoduleWithName(const QString& submoduleName);
    void showFileHistoryForFilePath(const QString& filePath, const QString& revision);
    void showBlameForFilePath(const QString& filePath, const QString& commitHash);
    void showRawFileForFilePath(const QString& filePath, const QString& revision);
    void showTreeForFilePath(const QString& filePath, const QString& revision);
    void showCommitForRevision(const QString& revision);
    void composeCommitWithMessage(const QString& message);
    void composeCommit();
    void invokeDiffTool();
    void expandAllDiffsInChangeset();
    void collapseAllDiffsInChangeset();

private:
    // The name is one of the constants above, read as Latin-1; the default map serves commands
    // without arguments.
    void post(const char* name, const QVariantMap& userInfo = {}) const;

    // Held strongly, so the repository lives at least as long as its controller.
    std::shared_ptr<VLGitRepository> m_repository;
};

#pragma once

#include "Error.h"
#include "VLAbstractRepositorySidebarViewController.h"
#include "VLAbstractRepositoryViewController.h"
#include "VLContentViewArguments.h"
#include "VLRepositorySidebarViewControllerDelegate.h"

#include <map>
#include <vector>

class QAction;
class QSplitter;
class VLActionSenderValidator;
class VLGitRepositoryController;
class VLGitRepositoryStatsController;
class VLNavigableViewController;
class VLRepositoryBackgroundWork;
class VLRepositoryTouchBarController;
class VLRepositoryUIController;

// The detail views of a repository window, with their given numbers.
enum class VLRepositoryContentViewType : qint64 {
    None = 0,
    WorkingCopy = 1,
    History = 2,
    Stashes = 3,
    Reflog = 4,
    PullRequests = 5,
    RepositorySettings = 6,
    RefHistory = 7,
    RemoteSettings = 8,
    SubmoduleSettings = 9,
    FileHistory = 10,
    Blob = 11,
    Tree = 12,
    Commit = 13,
};

// The views opened on top of the history, with their given numbers.
enum class VLRepositorySubContentViewType : qint64 {
    None = 0,
    Blame = 1,
    RawFile = 2,
    Tree = 3,
    Commit = 4,
    FileHistory = 5
};

// The content of a repository window: the sidebar and the detail view its selection (or a show
// command) chooses, the repository's background controllers, and the window's commands for the
// repository, forwarded to its controllers and validated by its sender validators. Children are
// rebuilt only when the repository changes. Main thread only.
class VLRepositoryViewController : public VLAbstractRepositoryViewController,
                                   public VLRepositorySidebarViewControllerDelegate {
    Q_OBJECT
public:
    explicit VLRepositoryViewController(QObject* parent = nullptr);
    ~VLRepositoryViewController() override;

    VLAbstractRepositorySidebarViewController* sidebarViewController() const
    {
        return m_sidebarViewController.get();
    }
    VLRepositorySidebarSelectionType sidebarSelectionType() const { return m_sidebarSelectionType; }
    VLRepositorySubContentViewType subContentViewType() const { return m_subContentViewType; }
    VLRepositoryContentViewType contentViewType() const;
    // The detail view shown, or null.
    VLNavigableViewController* detailViewController() const;
    std::shared_ptr<VLGitRepositoryController> repositoryController() const;
    // The repository's bar; its commands come here.
    VLRepositoryTouchBarController& touchBarController();

    void showDefaultView();
    void showWorkingCopy();
    void showHistory();
    void showHeadBranch();
    void showStashes();
    void showReflog();
    void showPullRequests();
    void showRepositorySettings();
    void showBranchWithRefName(const QString& refName);
    void showTagWithRefName(const QString& refName);
    void showRemoteSettingsForRemoteWithName(const QString& remoteName);
    void showRemoteBranchWithRefName(const QString& refName);
    void showSubmoduleSettingsForSubmoduleWithName(const QString& submoduleName);
    void showFileHistoryForFilePath(const QString& filePath, const QString& revision);
    // The revision must be a full commit hash; anything else shows nothing and is logged.
    void showBlameForFilePath(const QString& filePath, const QString& revision);
    void showRawFileForFilePath(const QString& filePath, const QString& revision);
    void showTreeForFilePath(const QString& filePath, const QString& revision);
    void showCommitForRevision(const QString& revision);
    void showWorkingCopyWithCommitMessage(const QString& message);

    // The first sender validator that knows the item's action decides; the others the controller
    // answers are enabled.
    bool validateUserInterfaceItem(QAction* item) override;
    // A command that an area above the window answers for the view's repository, installed at
    // start; its item is enabled while `isEnabled` (when given) says so, and `title` (when given)
    // names what it would act on now, empty when there is nothing. `isEnabledForItem` (when given)
    // decides the window's items instead, from what each carries (a branch's menu item).
    // `refusal` (when given) says why it may not run now, for a caller with no item to turn off.
    struct RepositoryCommand {
        std::function<void(const std::shared_ptr<VLGitRepository>& repository, QObject* sender)> perform;
        std::function<bool(const VLGitRepository& repository)> isEnabled;
        std::function<QString(const VLGitRepository& repository)> title;
        std::function<bool(const VLGitRepository& repository, QAction* item)> isEnabledForItem;
        std::function<ErrorPtr(const VLGitRepository& repository)> refusal;
    };
    static void addRepositoryCommand(const QString& action, RepositoryCommand command);
    // Performs the installed command for a view of an earlier area that answers the item itself;
    // nothing when no area installed it.
    static void performRepositoryCommand(const QString& action,
                                         const std::shared_ptr<VLGitRepository>& repository, QObject* sender);
    // Whether an area installed the command and it may run on the repository now.
    static bool isRepositoryCommandEnabled(const QString& action, const VLGitRepository& repository);
    // Why the installed command may not run on the repository now; none when it may or says nothing.
    static ErrorPtr repositoryCommandRefusal(const QString& action, const VLGitRepository& repository);
    // The installed command's title for the repository now; empty when it has none.
    static QString repositoryCommandTitle(const QString& action, const VLGitRepository& repository);
    // The background work of each shown repository (the automatic fetch), installed at start.
    using BackgroundWorkFactory =
        std::function<std::shared_ptr<VLRepositoryBackgroundWork>(const std::shared_ptr<VLGitRepository>&)>;
    static void setBackgroundWorkFactory(BackgroundWorkFactory factory);

    void repositorySidebarViewControllerDidChangeSelection(
        VLAbstractRepositorySidebarViewController& sidebar) override;
    void repositorySidebarViewControllerDidClickSelectedItem(
        VLAbstractRepositorySidebarViewController& sidebar) override;
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void windowDidBecomeMain(const Notification& notification) override;
    void windowDidResignMain(const Notification& notification) override;
    void windowWillBeginSheet(const Notification& notification) override;
    void windowDidEndSheet(const Notification& notification) override;
    void windowWillClose(const Notification& notification) override;

    void repositoryUICommandShowWorkingCopy(const Notification& notification) override;
    void repositoryUICommandShowHistory(const Notification& notification) override;
    void repositoryUICommandShowStashes(const Notification& notification) override;
    void repositoryUICommandShowReflog(const Notification& notification) override;
    void repositoryUICommandShowPullRequests(const Notification& notification) override;
    void repositoryUICommandShowRepositorySettings(const Notification& notification) override;
    void repositoryUICommandShowBranch(const Notification& notification) override;
    void repositoryUICommandShowTag(const Notification& notification) override;
    void repositoryUICommandShowRemoteSettings(const Notification& notification) override;
    void repositoryUICommandShowRemoteBranch(const Notification& notification) override;
    void repositoryUICommandShowSubmoduleSettings(const Notification& notification) override;
    void repositoryUICommandShowFileHistory(const Notification& notification) override;
    void repositoryUICommandShowBlame(const Notification& notification) override;
    void repositoryUICommandShowRawFile(const Notification& notification) override;
    void repositoryUICommandShowTree(const Notification& notification) override;
    void repositoryUICommandShowCommit(const Notification& notification) override;
    void repositoryUICommandComposeCommit(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void viewDidDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void registerCommands();
    void registerAreaCommands();
    void registerNavigationCommands();
    void registerRepositoryFolderCommands();
    void registerFileCommands();
    void registerChangesCommands();
    void showPlainView(void (VLAbstractRepositorySidebarViewController::*select)());
    void showSubContentView(VLRepositorySubContentViewType type, const QString& revision,
                            const QString& filePath);
    void updateDetailView();
    void updateStatsController();
    void updateBackgroundWork();
    VLNavigableViewController* detailViewControllerForType(VLRepositoryContentViewType type);
    VLContentViewArguments argumentsForType(VLRepositoryContentViewType type) const;
    std::optional<QString> menuRevision(QObject* sender) const;
    void reload();
    // As the view shows and as its window becomes active again.
    void reloadUnasked();

    std::unique_ptr<VLAbstractRepositorySidebarViewController> m_sidebarViewController;
    QSplitter* m_splitView = nullptr;
    std::map<VLRepositoryContentViewType, std::unique_ptr<VLNavigableViewController>> m_detailViewControllers;
    VLNavigableViewController* m_shownDetailViewController = nullptr;
    std::vector<std::unique_ptr<VLActionSenderValidator>> m_actionValidators;
    std::shared_ptr<VLRepositoryUIController> m_repositoryUIController;
    std::unique_ptr<VLRepositoryTouchBarController> m_touchBarController;
    std::shared_ptr<VLGitRepositoryStatsController> m_repositoryStatsController;
    std::shared_ptr<VLRepositoryBackgroundWork> m_backgroundWork;
    VLRepositorySidebarSelectionType m_sidebarSelectionType;
    VLRepositorySubContentViewType m_subContentViewType = VLRepositorySubContentViewType::None;
    QString m_fileHistoryRevision, m_fileHistoryFilePath;
    QString m_blobRevision, m_blobFilePath;
    QString m_commitRevision;
    bool m_showingSubContentView = false;
    // A view inside History (a file's history, a blame, a commit) was asked for while the sidebar
    // still waited for its rows: its History row, selected once they came, keeps that view.
    bool m_subContentViewAwaitsSidebar = false;
    bool m_reloadsOnActivation = false;
};

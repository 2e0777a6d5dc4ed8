#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLGitCommit.h"
#include "VLSearchControllerDelegate.h"

#include <memory>

class QAction;
class QMimeData;
class VLGitDiffOptions;
class VLHistoryChangesetMenuGenerator;
class VLHistoryCommitActionView;
class VLHistoryCommitDetailItem;
class VLHistoryCommitDetailOutlineView;
class VLHistoryChangesetSearchScopeConfiguration;
class VLSearchController;

inline constexpr char VLHistoryCommitChangesetViewCommitHashKey[] = "commitHash";
inline constexpr char VLHistoryCommitChangesetViewCommitTypeKey[] = "commitType";
inline constexpr char VLHistoryCommitChangesetViewRefStringKey[] = "refString";
inline constexpr char VLHistoryCommitChangesetViewParentHashesKey[] = "parentHashes";
inline constexpr char VLHistoryCommitChangesetViewGPGSignatureKey[] = "gpgSignature";
inline constexpr char VLHistoryCommitChangesetViewActiveSearchKey[] = "activeSearch";
inline constexpr char VLHistoryCommitChangesetViewMergeDiffModeKey[] = "mergeDiffMode";
inline constexpr char VLHistoryCommitChangesetViewDiffContextLinesKey[] = "diffContextLines";

// The changes of one commit in History's detail: its header, the action buttons (shown while the
// pointer is over the pane), message, summary and changed files with their diffs; the window's
// search field, in the pane's "Commit Changeset" scope, narrows the files by path. A stash (commit type 2) shows its untracked files too. File rows
// drag out as patches and have the changeset menu; the commands of files deleted by the commit
// act on its first parent, where the file still is. Diffs follow the diff settings, and a stash is
// diffed against its first parent.
class VLHistoryCommitChangesetViewController : public VLAbstractRepositoryViewController,
                                               public VLSearchControllerDelegate {
    Q_OBJECT
public:
    enum CommitType : qint64 { Commit = 0, HeadBranchCommit = 1, StashCommit = 2 };

    explicit VLHistoryCommitChangesetViewController(QObject* parent = nullptr);
    ~VLHistoryCommitChangesetViewController() override;

    const VLGitCommit& commit() const { return m_commit; }
    // A null commit empties the pane.
    void setCommit(const VLGitCommit& commit);
    qint64 commitType() const { return m_commitType; }
    void setCommitType(qint64 commitType);

    VLHistoryCommitDetailOutlineView* outlineView();
    // Registered with the window's search controller while the pane shows; active once the focus
    // moves into the pane.
    VLHistoryChangesetSearchScopeConfiguration& searchScopeConfiguration();
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    void searchControllerDidDeactivateSearchScopeConfiguration() override;
    QWidget* searchControllerKeyView() override;
    void windowDidChangeFirstResponder() override;
    VLHistoryChangesetMenuGenerator& menuGenerator();
    // The commands of the action buttons for the commit type, in button order.
    QList<QAction*> commitActions() const { return m_commitActions; }
    // The file rows' patches: "com.kadrano.velto.patchFile" with git's patch text of each loaded diff.
    QMimeData*
    makePatchDataForItems(const QList<std::shared_ptr<VLHistoryCommitDetailItem>>& fileItems) const;
    // Fills the menu generator for the selected file rows; false when none is selected.
    bool prepareMenuForSelectedFiles();
    // Fills the menu generator for those file rows; false without one.
    bool prepareMenuForFiles(const QList<std::shared_ptr<VLHistoryCommitDetailItem>>& fileItems);
    bool validateUserInterfaceItem(QAction* item) override;
    // View ▸ Expand All Diffs and Collapse All Diffs, for the repository's window.
    void repositoryUICommandInvokeDiffTool(const Notification& notification) override;
    void repositoryUICommandExpandAllDiffsInChangeset(const Notification& notification) override;
    void repositoryUICommandCollapseAllDiffsInChangeset(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void prepareForUpdate() override;
    void updateViewState() override;
    void updateViewComponents() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;
    // What the strip's commands allow follows the repository, also under a pointer resting on the pane.
    void repositoryDidUpdate(const Notification& notification) override;
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryDidUpdateStashes(const Notification& notification) override;
    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    void repositoryDidFinishOperation(const Notification& notification) override;

private:
    const std::shared_ptr<VLGitDiffOptions>& diffOptions();
    void registerCommands();
    void configureActionView(VLHistoryCommitActionView& actionView);
    void validateCommitActions();
    QString revisionForFileCommand(QObject* sender) const;
    QStringList revisionsToLoad() const;

    VLGitCommit m_commit;
    qint64 m_commitType = Commit;
    QString m_searchFilePattern;
    std::shared_ptr<VLGitDiffOptions> m_diffOptions;
    VLHistoryCommitDetailOutlineView* m_outlineView = nullptr;
    std::shared_ptr<VLHistoryChangesetSearchScopeConfiguration> m_searchScopeConfiguration;
    VLSearchController* m_searchController = nullptr;
    std::unique_ptr<VLHistoryChangesetMenuGenerator> m_menuGenerator;
    QList<QAction*> m_commitActions;
};

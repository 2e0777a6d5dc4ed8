#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLGitWorkingTreeEntry.h"

#include <optional>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QStackedWidget;
class QToolButton;
class VLActionBarView;
class VLEmptyViewController;
class VLRepositoryHeaderView;
class VLWorkingCopyConflictViewController;
class VLWorkingCopyDiffImageViewController;
class VLWorkingCopyFileDiffViewController;
class VLWorkingCopySubmoduleDiffViewController;

// What the working copy shows of one selected entry: its icon, name and path, a switch between
// its staged and unstaged changes, and the diff chosen, or a placeholder for an entry without
// changes; a bar opens the file's blame and history at HEAD. The choice of diff holds while the user works
// and falls back only when the chosen side has no changes left; it follows the entry across reloads. A
// picture shows as pictures, a submodule as its state. Main thread only.
class VLWorkingCopyFileDetailViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    // Which content is shown.
    enum class ContentType : qint64 { None = 0, UnstagedDiff = 2, StagedDiff = 3, Merge = 4 };

    explicit VLWorkingCopyFileDetailViewController(QObject* parent = nullptr);
    ~VLWorkingCopyFileDetailViewController() override;

    const std::optional<VLGitWorkingTreeEntry>& workingTreeEntry() const { return m_workingTreeEntry; }
    void setWorkingTreeEntry(const std::optional<VLGitWorkingTreeEntry>& entry);
    ContentType currentFileContentType() const { return m_currentFileContentType; }
    VLWorkingCopyFileDiffViewController* fileDiffViewController();
    // The diff of a picture (by its path's type), instead of the text diff.
    VLWorkingCopyDiffImageViewController* diffImageViewController();
    QString fileName() const;
    QToolButton* stagedButton() const { return m_stagedButton; }
    QToolButton* unstagedButton() const { return m_unstagedButton; }

    VLActionBarView* actionBarView() const { return m_actionBarView; }

    void showUnstagedDiff();
    void showStagedDiff();
    // The file at HEAD's commit; a beep without a file or a commit.
    void showBlameView();
    void showFileHistory();
    // The external diff tool on the changes shown.
    void openDiffTool();

    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    void repositoryDidChangeWorkingTree(const Notification& notification) override;
    // The window's Open Diff Tool, while this detail is on screen.
    void repositoryUICommandInvokeDiffTool(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    VLEmptyViewController* unchangedFileViewController();
    // A submodule shows its state where the submodules area is installed; false otherwise.
    bool showsSubmoduleEntry();
    void showDefaultDiff();
    void showContent(KDViewController* controller);
    void showDiffWithMode(ContentType type);
    void updateActionBar();
    // The bar beside the names where the header has room for them side by side, under them where not.
    void placeActionBar();

    std::optional<VLGitWorkingTreeEntry> m_workingTreeEntry;
    ContentType m_currentFileContentType = ContentType::None;
    std::unique_ptr<VLWorkingCopyFileDiffViewController> m_fileDiffViewController;
    std::unique_ptr<VLWorkingCopyDiffImageViewController> m_diffImageViewController;
    std::unique_ptr<VLEmptyViewController> m_unchangedFileViewController;
    std::unique_ptr<VLWorkingCopyConflictViewController> m_conflictViewController;
    std::unique_ptr<VLWorkingCopySubmoduleDiffViewController> m_submoduleDiffViewController;
    QLabel* m_iconLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QLabel* m_pathLabel = nullptr;
    QToolButton* m_stagedButton = nullptr;
    QToolButton* m_unstagedButton = nullptr;
    QButtonGroup* m_switch = nullptr;
    QStackedWidget* m_contentView = nullptr;
    VLActionBarView* m_actionBarView = nullptr;
    VLRepositoryHeaderView* m_headerView = nullptr;
    QGridLayout* m_headerLayout = nullptr;
};

#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLWorkingCopyStatusViewControllerDelegate.h"

#include <optional>

class QSplitter;
class QStackedWidget;
class VLEmptyViewController;
class VLGitWorkingTreeEntry;
class VLWorkingCopyFileDetailViewController;
class VLWorkingCopyStatusViewController;

// The status column and, beside it, the detail of the selection: the one selected file's detail,
// or a placeholder for none or several files. The detail controllers live as long as this one and
// only their views are swapped. Main thread only.
class VLWorkingCopyContainerViewController : public VLAbstractRepositoryViewController,
                                             public VLWorkingCopyStatusViewControllerDelegate {
    Q_OBJECT
public:
    explicit VLWorkingCopyContainerViewController(QObject* parent = nullptr);
    ~VLWorkingCopyContainerViewController() override;

    VLWorkingCopyStatusViewController* statusViewController();
    VLWorkingCopyFileDetailViewController* fileDetailViewController();
    VLEmptyViewController* emptySelectionViewController();
    VLEmptyViewController* multipleSelectionViewController();
    // The controller whose view fills the detail side.
    KDViewController* detailViewController() const { return m_detailViewController; }
    QSplitter* splitView() const { return m_splitView; }

    void updateComposeCommitMessage(const QString& message);
    void workingCopyStatusViewControllerDidChangeSelection(VLWorkingCopyStatusViewController&) override;
    void showEmptySelectionView();
    void showMultipleSelectionView();
    void showFileDetailViewWithWorkingTreeEntry(const VLGitWorkingTreeEntry& entry);

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewWillAppear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool validateUserInterfaceItem(QAction* item) override;

private:
    void setDetailViewController(KDViewController* viewController);
    void fitStatusColumnToHeader();
    bool isFocusInDetail() const;

    std::unique_ptr<VLWorkingCopyStatusViewController> m_statusViewController;
    std::unique_ptr<VLWorkingCopyFileDetailViewController> m_fileDetailViewController;
    std::unique_ptr<VLEmptyViewController> m_emptySelectionViewController;
    std::unique_ptr<VLEmptyViewController> m_multipleSelectionViewController;
    KDViewController* m_detailViewController = nullptr;
    QSplitter* m_splitView = nullptr;
    QStackedWidget* m_detailStack = nullptr;
    // The merge line's width the status column was last fitted to, and the column's width before.
    // None until fitted, and again after a resize: a line that went meanwhile still gives the width back.
    std::optional<int> m_fittedMergeLineWidth;
    std::optional<int> m_statusWidthBeforeFit;
    bool m_splitViewLaidOut = false;
};

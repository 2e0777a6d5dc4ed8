/*
 * Declares a controller that owns three child controllers and sits between two delegates: the file
 * list reports to it, and it reports to whoever was set with setDelegate(). The child accessors
 * return null until the children are made, and the label accessor until the view is loaded. The
 * selection can be read and a commit message handed in before that.
 */
#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLWorkingCopyFileListViewControllerDelegate.h"

class QLabel;
class VLWorkingCopyCommitAreaViewController;
class VLWorkingCopyFileListViewController;
class VLWorkingCopyStatusHeaderViewController;
class VLWorkingCopyStatusViewControllerDelegate;
class VLWorkingTreeItem;

// The working copy's status column: the 40-point header, the commit area at its own height and the
// file list below taking the rest. Main thread only.
class VLWorkingCopyStatusViewController : public VLAbstractRepositoryViewController,
                                          public VLWorkingCopyFileListViewControllerDelegate {
    Q_OBJECT
public:
    explicit VLWorkingCopyStatusViewController(QObject* parent = nullptr);
    // Defined in the .cpp, where the child classes are complete: the unique_ptr members could not
    // be destroyed from their forward declarations here.
    ~VLWorkingCopyStatusViewController() override;

    // Kept as a plain pointer and not owned: whoever sets it must reset it to null before the
    // delegate goes away.
    void setDelegate(VLWorkingCopyStatusViewControllerDelegate* delegate) { m_delegate = delegate; }
    VLWorkingCopyStatusHeaderViewController* headerViewController() const
    {
        return m_headerViewController.get();
    }
    VLWorkingCopyCommitAreaViewController* commitAreaViewController() const
    {
        return m_commitAreaViewController.get();
    }
    VLWorkingCopyFileListViewController* fileListViewController() const
    {
        return m_fileListViewController.get();
    }

    QList<VLGitWorkingTreeEntry> selectedObjects() const;
    // Makes the children if need be, so it does not depend on the view being loaded.
    void updateComposeCommitMessage(const QString& message);
    void workingCopyFileListViewControllerDidChangeSelection(VLWorkingCopyFileListViewController&) override;
    void repositoryDidUpdateWorkingTree(const Notification& notification) override;
    void repositoryDidContinueMerge(const Notification& notification) override;
    // Says why the status could not be read since its last load; hidden while it could.
    QLabel* loadErrorLabel() const { return m_loadErrorLabel; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;

    void viewDidAppear() override;

private:
    // Can be called again without effect; children already made are kept.
    void makeChildren();
    void updateLoadErrorLabel();

    VLWorkingCopyStatusViewControllerDelegate* m_delegate = nullptr;
    std::unique_ptr<VLWorkingCopyStatusHeaderViewController> m_headerViewController;
    std::unique_ptr<VLWorkingCopyCommitAreaViewController> m_commitAreaViewController;
    std::unique_ptr<VLWorkingCopyFileListViewController> m_fileListViewController;
    // Owned by the view as its Qt parent, not by this class.
    QLabel* m_loadErrorLabel = nullptr;
};

#pragma once

#include "VLGitChangesetEntry.h"
#include "VLNavigableViewController.h"

#include <memory>

class QSplitter;
class QStackedWidget;
class VLCommitChangesetDiffViewController;
class VLCommitChangesetViewController;
class VLEmptyViewController;
class VLRepositoryCommitTouchBarController;

inline constexpr char VLCommitNavigationIdentifier[] = "mainView.Repository.Commit";
inline constexpr char VLCommitViewRevisionKey[] = "revision";

// One commit on its own: its changed files on the left, the diff of the first selected file on the
// right, or a placeholder while no file is selected. The revision comes from its arguments.
class VLCommitViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    explicit VLCommitViewController(QObject* parent = nullptr);
    ~VLCommitViewController() override;
    // Makes windows show this view for a commit.
    static void registerContentViewControllerFactory();

    QString revision() const { return arguments().revision; }
    VLCommitChangesetViewController& changesetViewController();
    VLCommitChangesetDiffViewController& changesetDiffViewController();
    VLEmptyViewController& emptyViewController();
    // The pane shown on the right.
    QWidget* currentDetailView() const;
    QSplitter* splitView();
    const QList<VLGitChangesetEntry>& selectedChangesetEntries() const { return m_selectedChangesetEntries; }
    // Validated whenever the file selection changes.
    VLRepositoryCommitTouchBarController& touchBarController();
    VLTouchBarController* contentTouchBarController() override;
    bool validateUserInterfaceItem(QAction* item) override;
    bool showsChangeset() const override { return true; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void changesetSelectionDidChange();
    void updateDetailView();
    QString listedCommitHash() const;
    // The first parent of the commit the file list resolved; empty until that commit has come.
    QString parentRevisionOfListedCommit() const;

    std::unique_ptr<VLCommitChangesetViewController> m_changesetViewController;
    std::unique_ptr<VLCommitChangesetDiffViewController> m_changesetDiffViewController;
    std::unique_ptr<VLEmptyViewController> m_emptyViewController;
    std::unique_ptr<VLRepositoryCommitTouchBarController> m_touchBarController;
    QList<VLGitChangesetEntry> m_selectedChangesetEntries;
    QSplitter* m_splitView = nullptr;
    QStackedWidget* m_detailView = nullptr;
};

#pragma once

#include "NotificationCenter.h"
#include "VLGitCommit.h"
#include "VLNavigableViewController.h"
#include "VLRepositoryHistoryTouchBarControllerDelegate.h"

class QLabel;
class QPushButton;
class QSplitter;
class QStackedWidget;
class VLGitHistoryActionSenderValidator;
class VLHistoryCommitDetailOutlineView;
class VLHistoryCommitDetailViewController;
class VLHistoryCommitListViewController;
class VLRepositoryHistoryTouchBarController;

inline constexpr char VLHistoryNavigationIdentifier[] = "mainView.Repository.History";

// The History section of a repository window: the commit list of every branch, remote branch and
// tag (or of the refs it was opened for) above the detail of the selected commits. It reloads the
// list whenever the repository's refs change.
class VLHistoryViewController : public VLNavigableViewController,
                                public VLRepositoryHistoryTouchBarControllerDelegate {
    Q_OBJECT
public:
    // Where the divider between the list and the detail starts, in points from the top.
    static constexpr int InitialDividerPosition = 320;

    explicit VLHistoryViewController(QObject* parent = nullptr);
    ~VLHistoryViewController() override;
    // Makes windows show this view for their History section.
    static void registerContentViewControllerFactory();

    VLHistoryCommitListViewController& commitListViewController();
    // The list above, the detail below.
    QSplitter* splitView() const { return m_splitter; }
    QLabel* detailLabel();
    // Above the label: the image of no commit or of several.
    QLabel* detailImage() const { return m_detailImage; }
    // Under the label of several selected commits: Revert (in the checked-out branch's history)
    // or Cherry-Pick, and Compare for two.
    QList<QPushButton*> selectionButtons() const;
    VLHistoryCommitDetailViewController& commitDetailViewController();
    VLHistoryCommitDetailOutlineView* commitDetailOutlineView();
    // The day scrubber and the commands of the selected commits, made on first use.
    VLRepositoryHistoryTouchBarController& touchBarController();
    VLTouchBarController* contentTouchBarController() override;
    // Brings the commit to the top of the list, leaving the selection alone.
    void scrollToRevision(const QString& revision) override;
    void showRevision(const QString& revision) override;
    QList<VLGitCommit> selectedCommitsForTouchBar() const override;

    // Its commands on commits (saving patches) are judged by its history validator.
    bool validateUserInterfaceItem(QAction* item) override;
    VLGitHistoryActionSenderValidator& historyActionsValidator();
    // One selected commit's detail is shown.
    bool showsChangeset() const override;
    // The refs chosen in the sidebar: their commits are listed.
    void argumentsDidChange() override;
    void returnToArguments() override;
    // The path names the refs listed, also after the list's ref control chose others.
    std::optional<QList<VLNavigationPathComponent>> navigationPathComponents() const override;
    QString windowSubtitle() const override;

    void repositoryDidChange(const Notification& notification) override;
    void repositoryDidUpdate(const Notification& notification) override;
    void repositoryDidUpdateBranches(const Notification& notification) override;
    void repositoryDidUpdateTags(const Notification& notification) override;
    void repositoryDidUpdateRemotes(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;

private:
    void showDetailForCommits(const QList<VLGitCommit>& commits);
    void updateSelectionButtons(const QList<VLGitCommit>& commits);
    QStringList revisionsOfArguments() const;
    // The hashes a menu item carries, else those of the selected commits.
    QStringList revisionsForSender(QObject* sender) const;
    bool listsHeadBranch() const;

    std::unique_ptr<VLHistoryCommitListViewController> m_commitListViewController;
    QSplitter* m_splitter = nullptr;
    QStackedWidget* m_detailStack = nullptr;
    QLabel* m_detailLabel = nullptr;
    QLabel* m_detailImage = nullptr;
    QWidget* m_selectionPane = nullptr;
    ObserverToken m_viewStylesObserver;
    QPushButton* m_revertButton = nullptr;
    QPushButton* m_cherryPickButton = nullptr;
    QPushButton* m_compareButton = nullptr;
    // What the buttons send up the window's chain, carrying the selected commits.
    QAction* m_revertItem = nullptr;
    QAction* m_cherryPickItem = nullptr;
    QAction* m_compareItem = nullptr;
    std::unique_ptr<VLHistoryCommitDetailViewController> m_commitDetailViewController;
    std::unique_ptr<VLRepositoryHistoryTouchBarController> m_touchBarController;
    std::unique_ptr<VLGitHistoryActionSenderValidator> m_historyActionsValidator;
    bool m_hasLoaded = false;
    // The stamp of what, besides the refs, decides the commits git lists, when the list last loaded.
    QByteArray m_historyInputs;
    // The revisions last taken from the arguments, to tell whether the list still shows them.
    QStringList m_revisionsOfShownArguments;
};

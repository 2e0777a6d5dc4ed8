#pragma once

#include "VLFileSelectorViewControllerDelegate.h"
#include "VLNavigableViewController.h"
#include "VLRevisionSelectorViewControllerDelegate.h"

#include <memory>

class QLabel;
class QStackedWidget;
class QToolButton;
class VLBlameViewController;
class VLFileContributionController;
class VLFileContributionControllerDelegate;
class VLFileSelectorViewController;
class VLFileViewController;
class VLContributorsView;
class VLRepositoryBlobTouchBarController;
class VLRevisionSelectorViewController;

inline constexpr char VLBlobNavigationIdentifier[] = "mainView.Repository.Blame";

// A file at a revision, blamed or raw: a bar with its path and revision, how many people wrote it,
// a revision selector (the commits of the file), a file selector (the files of the revision), File History,
// Show Commit and the Blame and Raw switches above the blame view or the file's text. Blame needs a commit
// hash: at another revision (the index) only Raw is offered. Shown by the window for its blame and raw-file
// commands.
class VLBlobViewController : public VLNavigableViewController,
                             private VLRevisionSelectorViewControllerDelegate,
                             private VLFileSelectorViewControllerDelegate {
    Q_OBJECT
public:
    explicit VLBlobViewController(QObject* parent = nullptr);
    ~VLBlobViewController() override;
    // Makes windows show this view for their file views.
    static void registerContentViewControllerFactory();

    VLBlameViewController& blameViewController();
    VLFileViewController& fileViewController();
    bool showsBlame() const { return m_showsBlame; }
    // Switches between the blame and the raw text, as the bar's switches do.
    void setShowsBlame(bool showsBlame);
    // The blame's own route while the blame shows, so that Back and Forward return to it.
    QUrl navigationURL() const override;
    VLRepositoryBlobTouchBarController& touchBarController();
    VLTouchBarController* contentTouchBarController() override;
    bool validateUserInterfaceItem(QAction* item) override;
    QToolButton* blameButton() const { return m_blameButton; }
    QToolButton* rawButton() const { return m_rawButton; }
    QString titleText() const;
    // "3 contributors" once counted.
    QString contributorsText() const;
    VLContributorsView* contributorsView() const { return m_contributorsView; }
    QToolButton* revisionButton() const { return m_revisionButton; }
    QToolButton* fileButton() const { return m_fileButton; }
    QToolButton* fileHistoryButton() const { return m_fileHistoryButton; }
    QToolButton* showCommitButton() const { return m_showCommitButton; }
    VLRevisionSelectorViewController& revisionSelectorViewController();
    VLFileSelectorViewController& fileSelectorViewController();

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;
    void argumentsDidChange() override;
    void repositoryDidUpdateBranches(const Notification& notification) override;

private:
    bool canBlame() const;
    // The shown revision, empty for the index and the working copy, which no commit holds yet.
    QString committedRevision() const;
    // The shown commit, or HEAD's for the index and the working copy; empty before the first commit.
    QString fileHistoryRevision() const;
    QString headCommitHash() const;
    void revisionSelectorDidSelectRevision(const QString& revision) override;
    void showFileAtRevision(const QString& revision);
    void fileSelectorDidSelectFile(const QString& filePath) override;
    void showRevisionSelector();
    void showFileSelector();
    void updateContributions();

    std::unique_ptr<VLBlameViewController> m_blameViewController;
    std::unique_ptr<VLFileViewController> m_fileViewController;
    std::unique_ptr<VLRevisionSelectorViewController> m_revisionSelectorViewController;
    std::unique_ptr<VLFileSelectorViewController> m_fileSelectorViewController;
    std::shared_ptr<VLFileContributionController> m_contributionController;
    std::shared_ptr<VLFileContributionControllerDelegate> m_contributionDelegate;
    bool m_showsBlame = true;
    QLabel* m_titleLabel = nullptr;
    QToolButton* m_blameButton = nullptr;
    QToolButton* m_rawButton = nullptr;
    QToolButton* m_revisionButton = nullptr;
    QToolButton* m_fileButton = nullptr;
    QToolButton* m_fileHistoryButton = nullptr;
    QToolButton* m_showCommitButton = nullptr;
    QLabel* m_contributorsLabel = nullptr;
    VLContributorsView* m_contributorsView = nullptr;
    std::unique_ptr<VLRepositoryBlobTouchBarController> m_touchBarController;
    QStackedWidget* m_stack = nullptr;
};

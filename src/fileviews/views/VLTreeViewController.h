#pragma once

#include "VLNavigableViewController.h"
#include "VLRevisionSelectorViewControllerDelegate.h"

#include <memory>

class QLabel;
class QSplitter;
class QStackedWidget;
class QToolButton;
class VLRepositoryTreeTouchBarController;
class VLRevisionSelectorViewController;
class VLFileViewController;
class VLGitHistoryManager;
class VLHistoryCommitTreeViewController;
class VLGitTreeEntry;

inline constexpr char VLTreeNavigationIdentifier[] = "mainView.Repository.Tree";

// A revision's tree: its folders and files as an outline on the left, the selected entry's name with
// Blame and File History over its text on the right (an executable's too, a symbolic link's
// target); a folder or submodule says what it is. A revision that names no commit says so. Above the outline stands the revision ("HEAD" while
// it is HEAD's commit), with a revision selector that shows another commit's tree.
class VLTreeViewController : public VLNavigableViewController,
                             private VLRevisionSelectorViewControllerDelegate {
    Q_OBJECT
public:
    explicit VLTreeViewController(QObject* parent = nullptr);
    ~VLTreeViewController() override;
    // Makes windows show this view for their tree command.
    static void registerContentViewControllerFactory();

    VLHistoryCommitTreeViewController& treeViewController();
    VLFileViewController& fileViewController();
    // The resolved commit of the revision; empty until resolved or when it names none.
    const QString& commitHash() const { return m_commitHash; }
    // Instead of the file: the error, or what the selected entry is when it is not a file.
    QString messageText() const;
    // "Files at HEAD", or at the revision's short hash.
    QString locationText() const;
    QToolButton* revisionButton() const { return m_revisionButton; }
    // The single selected entry's name over its text; empty while none or several are selected.
    QString detailTitle() const;
    QToolButton* blameButton() const { return m_blameButton; }
    QToolButton* fileHistoryButton() const { return m_fileHistoryButton; }
    VLRevisionSelectorViewController& revisionSelectorViewController();
    VLRepositoryTreeTouchBarController& touchBarController();
    VLTouchBarController* contentTouchBarController() override;
    bool validateUserInterfaceItem(QAction* item) override;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;
    void repositoryDidUpdateBranches(const Notification& notification) override;

private:
    void revisionSelectorDidSelectRevision(const QString& revision) override;
    void showRevisionSelector();
    void updateLocation();
    void resolveRevision();
    void selectionDidChange();
    void showMessage(const QString& text);
    void showDetailHeader(const VLGitTreeEntry* entry);
    void showSelectedFile(bool blames);

    std::unique_ptr<VLHistoryCommitTreeViewController> m_treeViewController;
    std::unique_ptr<VLFileViewController> m_fileViewController;
    std::unique_ptr<VLRevisionSelectorViewController> m_revisionSelectorViewController;
    std::unique_ptr<VLRepositoryTreeTouchBarController> m_touchBarController;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>(true);
    QString m_commitHash;
    quint64 m_resolveGeneration = 0;
    QLabel* m_locationLabel = nullptr;
    QToolButton* m_revisionButton = nullptr;
    QSplitter* m_splitView = nullptr;
    QWidget* m_detailHeader = nullptr;
    QLabel* m_detailIconLabel = nullptr;
    QLabel* m_detailTitleLabel = nullptr;
    QToolButton* m_blameButton = nullptr;
    QToolButton* m_fileHistoryButton = nullptr;
    QStackedWidget* m_detailStack = nullptr;
    QLabel* m_messageLabel = nullptr;
};

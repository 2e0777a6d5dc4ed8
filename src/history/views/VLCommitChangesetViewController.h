#pragma once

#include "Error.h"
#include "KDItemViewActions.h"
#include "VLAbstractRepositoryViewController.h"
#include "VLCommitChangesetItemControllerDelegate.h"
#include "VLGitChangesetEntry.h"
#include "VLGitCommit.h"
#include "VLRevisionSelectorViewControllerDelegate.h"
#include "VLSearchControllerDelegate.h"

#include <QStringList>
#include <QTreeWidget>
#include <functional>
#include <memory>

class QLabel;
class VLCommitErrorLabel;
class VLElidingLabel;
class QPushButton;
class VLCommitChangesetItemController;
class VLGitDiffOptions;
class VLAvatarImageView;
class VLGPGSignaturePopoverViewController;
class VLPopover;
class VLHistoryChangesetMenuGenerator;
class VLHistoryCommitLoader;
class VLRevisionSelectorViewController;
class VLCommitSearchScopeConfiguration;
class VLSearchController;

inline constexpr char VLCommitChangesetViewRevisionKey[] = "revision";
inline constexpr char VLCommitChangesetViewMergeDiffModeKey[] = "mergeDiffModeKey";

// The left pane of a commit view: a header with the commit's subject, author, short revision and
// number of changed files, and the list of its changed files. The selected file is kept by path
// across reloads of the same revision; a new revision selects its first file. The header is
// cleared while a new revision loads, and failed loads show their reason. The window's search
// field, in the view's "Commit" scope, narrows the rows to the files whose path holds its text,
// whatever the case.
class VLCommitChangesetViewController : public VLAbstractRepositoryViewController,
                                        public VLSearchControllerDelegate,
                                        private VLCommitChangesetItemControllerDelegate,
                                        private VLRevisionSelectorViewControllerDelegate {
    Q_OBJECT
public:
    using SelectionHandler = std::function<void()>;

    explicit VLCommitChangesetViewController(QObject* parent = nullptr);
    ~VLCommitChangesetViewController() override;

    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }
    // Called after every change of the selection, and once the commit has come: what the selected
    // file's actions compare it with is known only then.
    void setSelectionHandler(SelectionHandler handler) { m_selectionHandler = std::move(handler); }
    // In row order.
    QList<VLGitChangesetEntry> selectedChangesetEntries() const;
    // False when no changed file has that path.
    bool selectFileWithPath(const QString& filePath);

    VLCommitChangesetItemController* itemController() const { return m_itemController.get(); }
    const VLGitCommit& commit() const { return m_commit; }
    QTreeWidget* fileListView();
    // Registered with the window's search controller and activated while the view shows.
    VLCommitSearchScopeConfiguration& searchScopeConfiguration();
    void searchControllerDidUpdate() override;
    void searchControllerDidEndSearching() override;
    QWidget* searchControllerKeyView() override;
    QLabel* subjectLabel();
    QLabel* authorInfoLabel();
    QLabel* revisionLabel();
    // The reason of the last failed load; hidden while there is none.
    QLabel* errorLabel();
    QPushButton* revisionSelectorButton();
    // Shown for a checked signature, with its status; opens the signature popover.
    QPushButton* signatureButton();
    VLAvatarImageView* avatarImageView();
    VLGPGSignaturePopoverViewController& signaturePopoverViewController();
    void showSignature();
    VLRevisionSelectorViewController& revisionSelectorViewController();
    VLHistoryChangesetMenuGenerator& menuGenerator();
    // Fills the menu generator for the selected files; false when none is selected.
    bool prepareMenuForSelectedFiles();
    // Fills the menu generator for those files; false without one.
    bool prepareMenuForFiles(const QList<VLGitChangesetEntry>& entries);

    void showRevisionSelector();
    // The file commands need a file: the item's own or a selected one.
    bool validateUserInterfaceItem(QAction* item) override;
    // "%1 changed file(s)"; empty without a changed file.
    QString itemCountText() const;
    QString commitAuthorInfo() const;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void prepareForUpdate() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void commitChangesetItemControllerDidReloadItems(VLCommitChangesetItemController& controller) override;
    void commitChangesetItemControllerDidFailReloading(VLCommitChangesetItemController& controller,
                                                       const ErrorPtr& error) override;
    void revisionSelectorDidSelectRevision(const QString& revision) override;
    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;
    const std::shared_ptr<VLGitDiffOptions>& diffOptions();
    void updateItemController(bool repositoryChanged, bool mergeDiffModeChanged);
    void loadCommit();
    void reloadFileList();
    void fitColumnsToContents();
    void selectionDidChange();
    void updateHeader();
    // The author's name as it opens the header's sentence.
    QString commitAuthorName() const;
    void showError(const ErrorPtr& error);
    void registerCommands();
    // The commit's hash, or its first parent for a file the commit deleted.
    QString revisionForFilePath(const QString& filePath) const;
    bool isDeletedByCommit(const QString& filePath) const;
    // What a command of the right-clicked row acts on: that row's file alone, or the selected
    // files when it is one of them.
    QList<VLGitChangesetEntry> affectedChangesetEntries() const;

    QString m_revision;
    std::shared_ptr<VLCommitChangesetItemController> m_itemController;
    std::unique_ptr<VLHistoryCommitLoader> m_commitLoader;
    std::shared_ptr<VLGitDiffOptions> m_diffOptions;
    std::unique_ptr<VLRevisionSelectorViewController> m_revisionSelectorViewController;
    std::unique_ptr<VLHistoryChangesetMenuGenerator> m_menuGenerator;
    std::unique_ptr<VLGPGSignaturePopoverViewController> m_signaturePopoverViewController;
    std::unique_ptr<VLPopover> m_signaturePopover;
    VLGitCommit m_commit;
    QStringList m_selectedFilePaths;
    SelectionHandler m_selectionHandler;
    bool m_isReloadingList = false;
    void applyFileFilter();
    KDItemViewActions<QTreeWidget>* m_fileListView = nullptr;
    QString m_fileFilterText;
    std::shared_ptr<VLCommitSearchScopeConfiguration> m_searchScopeConfiguration;
    VLSearchController* m_searchController = nullptr;
    QLabel* m_subjectLabel = nullptr;
    VLElidingLabel* m_authorInfoLabel = nullptr;
    QLabel* m_revisionLabel = nullptr;
    VLCommitErrorLabel* m_errorLabel = nullptr;
    QPushButton* m_revisionSelectorButton = nullptr;
    QPushButton* m_signatureButton = nullptr;
    VLAvatarImageView* m_avatarImageView = nullptr;
};

#pragma once

#include "Error.h"
#include "VLAbstractRepositoryViewController.h"
#include "VLGitCommit.h"

#include <memory>

class QAbstractButton;
class QLabel;
class VLCommitErrorLabel;
class QPushButton;
class QStackedWidget;
class VLCommitInfoView;
class VLHistoryCommitChangesetViewController;
class VLHistoryCommitLoader;
class VLHistoryCommitTreeViewController;

// The detail beside a commit list: a switch between the commit's changes and its files, with the
// Diff Tool action. Given a revision instead of a commit, it loads the commit in the background;
// a load superseded by another revision never shows, and a failed one shows its reason with both
// panes emptied. The tree pane is given resolved commit hashes only.
class VLHistoryCommitDetailViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    enum ContentViewType : qint64 { ChangesetContent = 0, TreeContent = 1 };

    explicit VLHistoryCommitDetailViewController(QObject* parent = nullptr);
    ~VLHistoryCommitDetailViewController() override;

    const VLGitCommit& commit() const { return m_commit; }
    // Also sets the revision to the commit's hash; a null commit empties both panes.
    void setCommit(const VLGitCommit& commit);
    const QString& revision() const { return m_revision; }
    // Clears the commit; the commit of the revision is loaded. The same revision again changes nothing.
    void setRevision(const QString& revision);
    // Loads the revision's commit again, for what changed around it (the refs that point at it);
    // the panes keep the commit they show until the new one is there.
    void reloadCommit();
    qint64 commitType() const { return m_commitType; }
    void setCommitType(qint64 commitType);
    qint64 selectedContentViewType() const { return m_selectedContentViewType; }
    void setSelectedContentViewType(qint64 type);

    VLHistoryCommitChangesetViewController& changesetViewController();
    VLHistoryCommitTreeViewController& treeViewController();
    QAbstractButton* changesetContentButton();
    QAbstractButton* treeContentButton();
    QPushButton* diffToolButton();
    // The reason of the last failed commit load; hidden while there is none.
    QLabel* errorLabel();
    VLCommitInfoView* commitInfoView();
    bool isLoadingCommit() const;

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    void didLoadCommit(const VLGitCommit& commit, const ErrorPtr& error);
    void showError(const ErrorPtr& error);

    VLGitCommit m_commit;
    QString m_revision;
    qint64 m_commitType = 0;
    qint64 m_selectedContentViewType = ChangesetContent;
    std::unique_ptr<VLHistoryCommitChangesetViewController> m_changesetViewController;
    std::unique_ptr<VLHistoryCommitTreeViewController> m_treeViewController;
    std::unique_ptr<VLHistoryCommitLoader> m_commitLoader;
    QAbstractButton* m_changesetContentButton = nullptr;
    QAbstractButton* m_treeContentButton = nullptr;
    QPushButton* m_diffToolButton = nullptr;
    QLabel* m_shortHashLabel = nullptr;
    VLCommitErrorLabel* m_errorLabel = nullptr;
    VLCommitInfoView* m_commitInfoView = nullptr;
    QStackedWidget* m_contentStack = nullptr;
};

#pragma once

#include "VLGitContribution.h"
#include "VLPullRequestsCommitsContributionsControllerDelegate.h"
#include "VLPullRequestsCommitsItemControllerDelegate.h"
#include "VLPullRequestsTabViewController.h"

class QLabel;
class QMenu;
class VLContributorsView;
class VLGPGSignaturePopoverViewController;
class VLPopover;
class VLPullRequestsCommitsCellDelegate;
class VLPullRequestsCommitsContributionsController;
class VLPullRequestsCommitsItem;
class VLPullRequestsCommitsItemController;
class VLPullRequestsCommitsMenuGenerator;
class VLPullRequestsCommitsModel;
class VLPullRequestsCommitsSearchScopeConfiguration;

// The Commits tab of a pull request: its commits by day, newest first, each expandable to its
// changed files, under the number of commits and the avatars of who wrote them. Per pull request
// (the last ten) it keeps which commits the user expanded or folded and which rows were selected.
// The list loads again when the pull request's commits, the merge diff mode, the date format or
// the repository change, after a remote operation and each time the tab is shown.
class VLPullRequestsCommitsViewController : public VLPullRequestsTabViewController,
                                            public VLPullRequestsCommitsItemControllerDelegate,
                                            public VLPullRequestsCommitsContributionsControllerDelegate {
    Q_OBJECT
public:
    explicit VLPullRequestsCommitsViewController(QObject* parent = nullptr);
    ~VLPullRequestsCommitsViewController() override;

    VLPullRequestsCommitsItemController& itemController() { return *m_itemController; }
    VLPullRequestsCommitsModel* model() const { return m_model; }
    QLabel* numberOfCommitsLabel() const { return m_numberOfCommitsLabel; }
    QLabel* contributorsInfoLabel() const { return m_contributorsInfoLabel; }
    const QString& numberOfCommitsString() const { return m_numberOfCommitsString; }
    const QString& contributorsInfoString() const { return m_contributorsInfoString; }

    // The rows a command applies to: the clicked row when it is not selected, else the selection.
    QList<VLPullRequestsCommitsItem*> affectedItems() const;
    QMenu* contextMenu() override;
    // Reloads the list with the current search and signature setting.
    void reloadModel();

    void userDefaultsDidChangeKey(const QString& key, const QVariantMap& change) override;

    VLPullRequestsCommitsSearchScopeConfiguration* searchScopeConfiguration() const
    {
        return m_searchScopeConfiguration.get();
    }
    // Narrows the list by message, author, committer, hash or file.
    void setSearchPattern(const QString& filterName, const QString& searchText);

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;
    void reloadItems() override { reloadModel(); }
    void searchDidChange(const QString& filterName, const QString& searchText) override
    {
        setSearchPattern(filterName, searchText);
    }

private:
    void registerCommands();
    void outlineViewDoubleClicked(const QModelIndex& index);
    void itemWillExpand(const QModelIndex& index);
    void itemDidCollapse(const QModelIndex& index);
    void expandItem(const QModelIndex& index);
    void restoreExpansionAndSelection();
    void showSignature(const QModelIndex& index, const QRect& badgeRect);
    void updateHeaderTexts();

    void pullRequestsCommitsItemControllerDidReloadItems(VLPullRequestsCommitsItemController&) override;
    void pullRequestsCommitsItemControllerWillReplaceItems(VLPullRequestsCommitsItemController&) override;
    void pullRequestsCommitsItemControllerDidReplaceItems(VLPullRequestsCommitsItemController&) override;
    void pullRequestsCommitsContributionControllerDidReload(VLPullRequestsCommitsContributionsController&) override;

    std::unique_ptr<VLPullRequestsCommitsItemController> m_itemController;
    std::unique_ptr<VLPullRequestsCommitsContributionsController> m_contributionsController;
    std::shared_ptr<VLPullRequestsCommitsSearchScopeConfiguration> m_searchScopeConfiguration;
    std::unique_ptr<VLPullRequestsCommitsMenuGenerator> m_menuGenerator;
    std::unique_ptr<VLGPGSignaturePopoverViewController> m_signatureViewController;
    std::unique_ptr<VLPopover> m_signaturePopover;
    QList<VLGitContribution> m_contributions;
    // The pull request changed: its contributors load once its list has.
    bool m_needsContributions = false;
    QString m_numberOfCommitsString;
    QString m_contributorsInfoString;
    QCache<QString, QSet<QString>> m_expandedIdentifiers{PullRequestMemoryLimit};
    QCache<QString, QSet<QString>> m_collapsedIdentifiers{PullRequestMemoryLimit};

    QLabel* m_numberOfCommitsLabel = nullptr;
    QLabel* m_contributorsInfoLabel = nullptr;
    VLContributorsView* m_contributorsView = nullptr;
    VLPullRequestsCommitsModel* m_model = nullptr;
    VLPullRequestsCommitsCellDelegate* m_cellDelegate = nullptr;
};

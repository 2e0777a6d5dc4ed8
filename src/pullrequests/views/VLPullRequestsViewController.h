#pragma once

#include "Error.h"
#include "NotificationCenter.h"
#include "VLNavigableViewController.h"

#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <memory>

class VLServiceAccount;
class VLServicePullRequest;
class VLServiceRepository;

inline constexpr char VLPullRequestsNavigationIdentifier[] = "mainView.Repository.PullRequests";

// The open pull requests of the service repository that the repository's most relevant linked
// remote points at: one row each (number, title, state, author, head → base, comments,
// statistics), Reload, and the selected one's description and conversation below. Loads the list
// when first shown; selecting a row loads that pull request again with its comments (and
// computes its statistics in the clone where the service gives none). Follows the pull-request
// and comment notifications of that service repository.
class VLPullRequestsViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    explicit VLPullRequestsViewController(QObject* parent = nullptr);
    ~VLPullRequestsViewController() override;

    // The service repository of the first linked remote in relevance order, or null.
    std::shared_ptr<VLServiceRepository> serviceRepository() const;
    QTreeWidget* pullRequestsView() const { return m_pullRequestsView; }
    QPushButton* reloadButton() const { return m_reloadButton; }
    QPushButton* newPullRequestButton() const { return m_newPullRequestButton; }
    // The row's commands, as its context menu shows them.
    std::unique_ptr<QMenu> menuForRow(int row);
    QLabel* statusLabel() const { return m_statusLabel; }
    QPlainTextEdit* detailView() const { return m_detailView; }
    // The rows' records, in the order shown.
    const QList<std::shared_ptr<VLServicePullRequest>>& pullRequests() const { return m_pullRequests; }

    void reloadPullRequests();
    // The row menu's checkout items: "Check Out…" while the pull request can be checked out, and
    // for one from a fork "Fetch Fork Data", which fetches its head into its fork ref.
    void addCheckoutItemsToMenu(QMenu& menu, const std::shared_ptr<VLServicePullRequest>& pullRequest);
    void repositoryDidUpdateRemotes(const Notification& notification) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    // The records or the load changed: the rows and the status are shown again.
    void setNeedsReload();
    void reloadRows();
    void showSelectedPullRequest();
    void openPullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest);
    void pullRequestsDidLoad(const ErrorPtr& error);

    QPointer<QLabel> m_statusLabel;
    QPointer<QPushButton> m_reloadButton;
    QPointer<QPushButton> m_newPullRequestButton;
    QPointer<QTreeWidget> m_pullRequestsView;
    QPointer<QPlainTextEdit> m_detailView;
    QList<std::shared_ptr<VLServicePullRequest>> m_pullRequests;
    ObserverToken m_pullRequestsObserver;
    ObserverToken m_commentsObserver;
    // The row last opened, by identifier: loaded once per selection.
    QString m_openedIdentifier;
    qint64 m_contentGeneration = 0;
    bool m_hasLoaded = false;
    bool m_isLoading = false;
    ErrorPtr m_lastError;
};

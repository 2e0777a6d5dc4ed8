#pragma once

#include "Error.h"
#include "NotificationCenter.h"
#include "VLNavigableViewController.h"

#include <QLabel>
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
// statistics), Reload, and the selected one's description below. Loads the list when first
// shown and follows the pull-request notifications of that service repository.
class VLPullRequestsViewController : public VLNavigableViewController {
    Q_OBJECT
public:
    explicit VLPullRequestsViewController(QObject* parent = nullptr);
    ~VLPullRequestsViewController() override;

    // The service repository of the first linked remote in relevance order, or null.
    std::shared_ptr<VLServiceRepository> serviceRepository() const;
    QTreeWidget* pullRequestsView() const { return m_pullRequestsView; }
    QPushButton* reloadButton() const { return m_reloadButton; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QPlainTextEdit* detailView() const { return m_detailView; }
    // The rows' records, in the order shown.
    const QList<std::shared_ptr<VLServicePullRequest>>& pullRequests() const { return m_pullRequests; }

    void reloadPullRequests();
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
    void pullRequestsDidLoad(const ErrorPtr& error);

    QPointer<QLabel> m_statusLabel;
    QPointer<QPushButton> m_reloadButton;
    QPointer<QTreeWidget> m_pullRequestsView;
    QPointer<QPlainTextEdit> m_detailView;
    QList<std::shared_ptr<VLServicePullRequest>> m_pullRequests;
    ObserverToken m_pullRequestsObserver;
    qint64 m_contentGeneration = 0;
    bool m_hasLoaded = false;
    bool m_isLoading = false;
    ErrorPtr m_lastError;
};

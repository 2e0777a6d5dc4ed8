#include "VLHistoryViewController.h"

#include "VLContentViewControllerFactory.h"
#include "VLGitRef.h"
#include "VLHistoryCommitListViewController.h"

#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

VLHistoryViewController::VLHistoryViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLHistoryNavigationIdentifier), parent)
{
}

VLHistoryViewController::~VLHistoryViewController() = default;

void VLHistoryViewController::registerContentViewControllerFactory()
{
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLHistoryNavigationIdentifier),
        [] { return std::make_unique<VLHistoryViewController>(); });
}

VLHistoryCommitListViewController& VLHistoryViewController::commitListViewController()
{
    loadViewIfNeeded();
    return *m_commitListViewController;
}

QLabel* VLHistoryViewController::detailLabel()
{
    loadViewIfNeeded();
    return m_detailLabel;
}

QWidget* VLHistoryViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Vertical, view);
    m_splitter->setObjectName(QStringLiteral("historySplitView"));
    m_commitListViewController = std::make_unique<VLHistoryCommitListViewController>(repository());
    m_commitListViewController->setRevisions(revisionsOfArguments());
    m_commitListViewController->setSelectionHandler(
        [this](const QList<VLGitCommit>& commits) { showDetailForCommits(commits); });
    m_splitter->addWidget(m_commitListViewController->view());
    // Pending(commit views): the commit detail takes this pane's place.
    m_detailLabel = new QLabel(m_splitter);
    m_detailLabel->setObjectName(QStringLiteral("historyCommitDetail"));
    m_detailLabel->setTextFormat(Qt::PlainText);
    m_detailLabel->setAlignment(Qt::AlignCenter);
    m_detailLabel->setWordWrap(true);
    m_detailLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_splitter->addWidget(m_detailLabel);
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 2);
    layout->addWidget(m_splitter);
    showDetailForCommits({});
    return view;
}

void VLHistoryViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    if (!m_hasLoaded && repository()) {
        m_hasLoaded = true;
        m_commitListViewController->reloadCommits();
    }
}

QStringList VLHistoryViewController::revisionsOfArguments() const
{
    QStringList revisions;
    for (const std::shared_ptr<VLGitRef>& ref : arguments().refs)
        if (ref && !ref->fullRefName().isEmpty())
            revisions.append(ref->fullRefName());
    return revisions;
}

void VLHistoryViewController::showDetailForCommits(const QList<VLGitCommit>& commits)
{
    if (commits.isEmpty())
        m_detailLabel->setText(tr("No Commit Selected"));
    else if (commits.size() == 1)
        m_detailLabel->setText(
            QStringLiteral("%1  %2").arg(commits.first().shortCommitHash(), commits.first().subject()));
    else
        m_detailLabel->setText(tr("%1 commits selected").arg(commits.size()));
}

void VLHistoryViewController::repositoryDidChange(const Notification& notification)
{
    VLNavigableViewController::repositoryDidChange(notification);
    if (m_hasLoaded)
        m_commitListViewController->reloadCommits();
}

void VLHistoryViewController::repositoryDidUpdateBranches(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdateBranches(notification);
    if (m_hasLoaded)
        m_commitListViewController->reloadCommits();
}

void VLHistoryViewController::repositoryDidUpdateTags(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdateTags(notification);
    if (m_hasLoaded)
        m_commitListViewController->reloadCommits();
}

void VLHistoryViewController::repositoryDidUpdateRemotes(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdateRemotes(notification);
    if (m_hasLoaded)
        m_commitListViewController->reloadCommits();
}

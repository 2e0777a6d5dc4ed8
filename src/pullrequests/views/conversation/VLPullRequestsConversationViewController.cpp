#include "VLPullRequestsConversationViewController.h"

#include "UserDefaults.h"
#include "VLGitRepository.h"
#include "VLPullRequestKeys.h"
#include "VLPullRequestsConversationCellDelegate.h"
#include "VLPullRequestsConversationItem.h"
#include "VLPullRequestsConversationItemController.h"
#include "VLPullRequestsConversationModel.h"
#include "VLServiceNotificationManager.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"
#include "VLServicesObserver.h"

#include <QEvent>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

constexpr char PullRequestKey[] = "kPullRequestsConversationViewPullRequestKey";
constexpr char RepositoryKey[] = "kPullRequestsConversationViewRepositoryKey";

} // namespace

VLPullRequestsConversationViewController::VLPullRequestsConversationViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
    , m_itemController(std::make_unique<VLPullRequestsConversationItemController>())
    , m_servicesObserver(std::make_unique<VLServicesObserver>(this))
{
}

VLPullRequestsConversationViewController::~VLPullRequestsConversationViewController()
{
    m_servicesObserver->stopObserving();
    m_itemController->setDelegate(nullptr);
}

QWidget* VLPullRequestsConversationViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLPullRequestsConversationView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_model = new VLPullRequestsConversationModel(this);
    m_model->setItemController(m_itemController.get());
    m_itemController->setDelegate(m_model);
    connect(m_model, &VLPullRequestsConversationModel::itemsDidReload, this, [this] { itemsDidReload(); });
    m_outlineView = new QTreeView(view);
    m_outlineView->setObjectName(QStringLiteral("conversation"));
    m_outlineView->setHeaderHidden(true);
    m_outlineView->setModel(m_model);
    m_cellDelegate = new VLPullRequestsConversationCellDelegate(m_outlineView);
    m_outlineView->setItemDelegate(m_cellDelegate);
    m_outlineView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_outlineView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_outlineView->setAnimated(false);
    m_outlineView->viewport()->installEventFilter(this);
    layout->addWidget(m_outlineView);
    connect(m_outlineView, &QTreeView::collapsed, this, [this](const QModelIndex& index) {
        if (!m_isReloading)
            m_collapsedIdentifiers[pullRequestKey()].insert(
                index.data(VLPullRequestsConversationModel::IdentifierRole).toString());
    });
    connect(m_outlineView, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (!m_isReloading)
            m_collapsedIdentifiers[pullRequestKey()].remove(
                index.data(VLPullRequestsConversationModel::IdentifierRole).toString());
    });
    connect(m_outlineView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (!m_isReloading)
                    m_selectedIdentifiers[pullRequestKey()] =
                        current.data(VLPullRequestsConversationModel::IdentifierRole).toString();
            });
    m_resizeTimer = new QTimer(this);
    m_resizeTimer->setSingleShot(true);
    m_resizeTimer->setInterval(ResizeCoalescingInterval);
    connect(m_resizeTimer, &QTimer::timeout, this, [this] { m_outlineView->doItemsLayout(); });
    return view;
}

bool VLPullRequestsConversationViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Heights follow the width: one new layout after the last of a burst of resizes.
    if (m_outlineView && watched == m_outlineView->viewport() && event->type() == QEvent::Resize)
        m_resizeTimer->start();
    return VLAbstractRepositoryViewController::eventFilter(watched, event);
}

void VLPullRequestsConversationViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    m_servicesObserver->startObserving();
    update();
    reload();
}

void VLPullRequestsConversationViewController::viewWillDisappear()
{
    VLAbstractRepositoryViewController::viewWillDisappear();
    m_servicesObserver->stopObserving();
}

QString VLPullRequestsConversationViewController::pullRequestKey() const
{
    return m_pullRequest ? VLPullRequestKeys::pullRequestKey(*m_pullRequest) : QString();
}

void VLPullRequestsConversationViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    // The comment count and the head are part of the key: a new comment or a pushed head builds
    // the timeline again.
    QString key;
    if (m_pullRequest) {
        const auto head = m_pullRequest->branch();
        key = pullRequestKey() + QString::number(m_pullRequest->numberOfComments()) +
              (head ? head->commitHash() : QString()) +
              (VLPullRequestKeys::isDestroyed(*m_pullRequest) ? QLatin1Char('1') : QLatin1Char('0'));
    }
    viewState().setObject(QString::fromLatin1(PullRequestKey), key);
    viewState().setObject(QString::fromLatin1(RepositoryKey), repository() ? repository()->uuid() : QString());
}

void VLPullRequestsConversationViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    if (!viewState().hasChangedValuesForKeys({QString::fromLatin1(PullRequestKey), QString::fromLatin1(RepositoryKey)}))
        return;
    if (m_itemController->pullRequest() != m_pullRequest) {
        m_itemController->reset();
        if (m_cellDelegate)
            m_cellDelegate->clearDocuments();
    }
    m_itemController->setPullRequest(m_pullRequest);
    m_itemController->setRepository(repository());
    if (isViewLoaded() && isViewAppeared())
        reload();
}

void VLPullRequestsConversationViewController::reload()
{
    loadViewIfNeeded();
    m_itemController->setPullRequest(m_pullRequest);
    m_itemController->setRepository(repository());
    m_itemController->reload(userDefaults().boolForKey(QStringLiteral("VLUserDefaultsHistoryVerifiesGPGSignatures")));
}

void VLPullRequestsConversationViewController::itemsDidReload()
{
    m_isReloading = true;
    const QString key = pullRequestKey();
    const QSet<QString> collapsed = m_collapsedIdentifiers.value(key);
    std::function<void(const QModelIndex&)> expand = [&](const QModelIndex& parent) {
        for (int row = 0; row < m_model->rowCount(parent); ++row) {
            const QModelIndex index = m_model->index(row, 0, parent);
            if (m_model->rowCount(index) == 0)
                continue;
            m_outlineView->setExpanded(
                index, !collapsed.contains(index.data(VLPullRequestsConversationModel::IdentifierRole).toString()));
            expand(index);
        }
    };
    expand({});
    const QString selected = m_selectedIdentifiers.value(key);
    if (!selected.isEmpty())
        if (const auto* item = m_itemController->itemForIdentifier(selected))
            m_outlineView->setCurrentIndex(m_model->indexForItem(item));
    m_isReloading = false;
}

bool VLPullRequestsConversationViewController::isShownPullRequest(const Notification& notification) const
{
    const auto linked = m_pullRequest ? m_pullRequest->repository() : nullptr;
    return linked && VLServiceNotificationManager::serviceRepositoryID(notification) == linked->objectID();
}

void VLPullRequestsConversationViewController::servicePullRequestsDidUpdate(const Notification& notification)
{
    if (isShownPullRequest(notification)) {
        update();
        reload();
    }
}

void VLPullRequestsConversationViewController::servicePullRequestCommentsDidUpdate(const Notification& notification)
{
    if (isShownPullRequest(notification)) {
        update();
        reload();
    }
}

void VLPullRequestsConversationViewController::repositoryDidUpdateBranches(const Notification&)
{
    reload();
}

void VLPullRequestsConversationViewController::repositoryDidFinishRemoteOperation(const Notification&)
{
    reload();
}

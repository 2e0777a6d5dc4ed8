#include "VLSearchLocalHardDriveViewController.h"

#include "VLGitRepositoryFinderNotificationManager.h"
#include "VLSearchLocalHardDriveItemController.h"
#include "VLSingleLineText.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

VLSearchLocalHardDriveViewController::VLSearchLocalHardDriveViewController(QObject* parent)
    : VLViewController(parent)
    , m_itemController(std::make_unique<VLSearchLocalHardDriveItemController>())
{
    m_itemController->setDidUpdateHandler([this] { reloadTableView(); });
}

VLSearchLocalHardDriveViewController::~VLSearchLocalHardDriveViewController() = default;

QWidget* VLSearchLocalHardDriveViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLSearchLocalHardDriveView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tableView = new QTreeWidget(view);
    m_tableView->setObjectName(QStringLiteral("foundRepositoriesTable"));
    m_tableView->setRootIsDecorated(false);
    m_tableView->setHeaderLabels({tr("Repository")});
    m_tableView->header()->setStretchLastSection(true);
    m_tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tableView->setMinimumSize(460, 240);
    // Select All ticks the rows: highlighting them all left the user two hundred boxes to tick.
    m_tableView->installEventFilter(this);
    layout->addWidget(m_tableView);
    return view;
}

bool VLSearchLocalHardDriveViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tableView && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
        selectAll();
        return true;
    }
    return VLViewController::eventFilter(watched, event);
}

void VLSearchLocalHardDriveViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    connect(m_tableView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int) {
        if (m_reloading)
            return;
        const QUrl url = row->data(0, Qt::UserRole).toUrl();
        QList<QUrl> selected = m_itemController->selectedItems();
        selected.removeAll(url);
        if (row->checkState(0) == Qt::Checked)
            selected.append(url);
        m_itemController->setSelectedItems(selected);
        Q_EMIT selectionDidChange();
    });
    update();
}

void VLSearchLocalHardDriveViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    m_finderObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLGitRepositoryFinderDidUpdateResultsNotification), nullptr,
        [this](const Notification&) { update(); });
    update();
    m_tableView->setFocus();
}

void VLSearchLocalHardDriveViewController::viewWillDisappear()
{
    m_finderObserver = {};
    VLViewController::viewWillDisappear();
}

void VLSearchLocalHardDriveViewController::update()
{
    VLViewController::update();
    m_itemController->reload();
}

void VLSearchLocalHardDriveViewController::selectAll()
{
    QList<QUrl> all = allRepositoryURLs();
    m_itemController->setSelectedItems(all);
    update();
    Q_EMIT selectionDidChange();
}

QList<QUrl> VLSearchLocalHardDriveViewController::allRepositoryURLs() const
{
    QList<QUrl> urls;
    for (const auto& item : m_itemController->items())
        urls.append(item.repositoryURL());
    return urls;
}

QList<QUrl> VLSearchLocalHardDriveViewController::allSelectedRepositoryURLs() const
{
    QList<QUrl> urls;
    for (const auto& item : m_itemController->items())
        if (item.isSelected())
            urls.append(item.repositoryURL());
    return urls;
}

void VLSearchLocalHardDriveViewController::reloadTableView()
{
    if (!m_tableView)
        return;
    QSet<QString> highlighted;
    for (const QTreeWidgetItem* row : m_tableView->selectedItems())
        highlighted.insert(row->data(0, Qt::UserRole).toUrl().toLocalFile());
    m_reloading = true;
    m_tableView->clear();
    for (const auto& item : m_itemController->items()) {
        auto* row = new QTreeWidgetItem(m_tableView);
        // The name over the path, each on its one line whatever the folder's name holds.
        row->setText(0, VLSingleLineText::fromText(item.repositoryName()) + QLatin1Char('\n') +
                            VLSingleLineText::fromText(item.repositoryPath()));
        row->setToolTip(0, item.repositoryPath());
        row->setData(0, Qt::UserRole, item.repositoryURL());
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(0, item.isSelected() ? Qt::Checked : Qt::Unchecked);
        row->setSelected(highlighted.contains(item.repositoryPath()));
    }
    m_reloading = false;
    Q_EMIT listDidReload();
}

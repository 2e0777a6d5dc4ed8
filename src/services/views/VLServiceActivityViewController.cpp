#include "VLServiceActivityViewController.h"

#include "VLSearchController.h"
#include "VLServiceActivity.h"
#include "VLServiceActivityManager.h"
#include "VLServiceActivitySearchScopeConfiguration.h"
#include "VLServiceNotificationManager.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString textOfValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    if (value.canConvert<QString>())
        return value.toString();
    return QString::fromUtf8(QJsonDocument::fromVariant(value).toJson(QJsonDocument::Compact));
}

QString statusText(VLServiceActivityStatus status)
{
    switch (status) {
    case VLServiceActivityStatus::Running:
        return VLServiceActivityViewController::tr("Running");
    case VLServiceActivityStatus::Failed:
        return VLServiceActivityViewController::tr("Failed");
    case VLServiceActivityStatus::Succeeded:
        return VLServiceActivityViewController::tr("Succeeded");
    case VLServiceActivityStatus::Cancelled:
        return VLServiceActivityViewController::tr("Cancelled");
    case VLServiceActivityStatus::NotSet:
        break;
    }
    return VLServiceActivityViewController::tr("Waiting");
}

// Not yet started runs come after the running ones: they wait behind them.
int order(VLServiceActivityStatus status)
{
    return status == VLServiceActivityStatus::NotSet ? 1 : int(status) * 2;
}

} // namespace

VLServiceActivityViewController::VLServiceActivityViewController(VLServiceActivityManager& manager,
                                                                 QObject* parent)
    : VLViewController(parent)
    , m_manager(manager)
{
}

VLServiceActivityViewController::~VLServiceActivityViewController()
{
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
}

QTreeWidget* VLServiceActivityViewController::activityList() const
{
    return m_list;
}

QPlainTextEdit* VLServiceActivityViewController::detailView() const
{
    return m_detail;
}

void VLServiceActivityViewController::setSearchController(VLSearchController* searchController)
{
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = searchController;
    if (!searchController)
        return;
    if (!m_searchScopeConfiguration)
        m_searchScopeConfiguration = std::make_shared<VLServiceActivitySearchScopeConfiguration>(this);
    searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLServiceActivityViewController::searchControllerDidUpdate()
{
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    if (search.isEmpty())
        return;
    if (search.first().filterName == QLatin1String(VLServiceActivitySearchFilterServiceAccount))
        m_serviceAccountFilter = search.first().searchText.trimmed();
    reloadActivities();
}

void VLServiceActivityViewController::searchControllerDidEndSearching()
{
    m_serviceAccountFilter.clear();
    reloadActivities();
}

QWidget* VLServiceActivityViewController::searchControllerKeyView()
{
    return m_list;
}

QWidget* VLServiceActivityViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* splitter = new QSplitter(Qt::Vertical, view);
    m_list = new QTreeWidget(splitter);
    m_list->setObjectName(QStringLiteral("serviceActivityList"));
    m_list->setHeaderLabels({tr("Activity"), tr("Account"), tr("Status"), tr("Time")});
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_detail = new QPlainTextEdit(splitter);
    m_detail->setObjectName(QStringLiteral("serviceActivityDetail"));
    m_detail->setReadOnly(true);
    m_detail->setPlaceholderText(tr("No Selection"));
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
    auto* buttons = new QHBoxLayout;
    m_clearButton = new QPushButton(tr("Clear"), view);
    m_clearButton->setObjectName(QStringLiteral("clearServiceActivitiesButton"));
    buttons->addStretch();
    buttons->addWidget(m_clearButton);
    layout->addLayout(buttons);
    connect(m_clearButton, &QPushButton::clicked, this, [this] { clearFinishedActivities(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { updateDetail(); });
    // Every service operation posts: a hidden page only notes that it must catch up.
    const auto follow = [self = QPointer<VLServiceActivityViewController>(this)](const Notification&) {
        if (!self)
            return;
        if (self->m_list && self->m_list->isVisible())
            self->reloadActivities();
        else
            self->m_needsReload = true;
    };
    NotificationCenter& center = NotificationCenter::defaultCenter();
    m_updateObserver =
        center.addObserver(QString::fromLatin1(VLServiceActivitiesDidUpdateNotification), nullptr, follow);
    m_progressObserver = center.addObserver(
        QString::fromLatin1(VLServiceActivitiesDidUpdateProgressNotification), nullptr, follow);
    return view;
}

void VLServiceActivityViewController::viewWillAppear()
{
    if (m_needsReload)
        reloadActivities();
}

void VLServiceActivityViewController::viewDidDisappear()
{
    m_needsReload = true;
}

void VLServiceActivityViewController::reloadActivities()
{
    if (!m_list)
        return;
    m_needsReload = false;
    const auto selected = selectedActivity();
    const QString& filter = m_serviceAccountFilter;
    m_activities.clear();
    for (const auto& activity : m_manager.activities())
        if (filter.isEmpty() || activity->serviceAccountUsername().contains(filter, Qt::CaseInsensitive))
            m_activities.append(activity);
    std::stable_sort(m_activities.begin(), m_activities.end(), [](const auto& a, const auto& b) {
        if (a->status() != b->status())
            return order(a->status()) < order(b->status());
        return a->dateFinished() > b->dateFinished();
    });
    m_list->clear();
    for (const auto& activity : std::as_const(m_activities)) {
        auto* item = new QTreeWidgetItem(m_list, {activity->name(), activity->serviceAccountUsername(),
                                                  statusText(activity->status()),
                                                  tr("%1 sec").arg(activity->timeElapsed(), 0, 'f', 2)});
        // New rows start unselected; only the selected one goes through the selection.
        if (activity == selected)
            item->setSelected(true);
    }
    if (!selected && !m_activities.isEmpty())
        m_list->topLevelItem(0)->setSelected(true);
    updateDetail();
    if (m_clearButton)
        m_clearButton->setEnabled(std::any_of(m_activities.cbegin(), m_activities.cend(),
                                              [](const auto& activity) { return !activity->isRunning(); }));
}

std::shared_ptr<VLServiceActivity> VLServiceActivityViewController::selectedActivity() const
{
    if (!m_list)
        return nullptr;
    for (int row = 0; row < m_list->topLevelItemCount() && row < m_activities.size(); ++row)
        if (m_list->topLevelItem(row)->isSelected())
            return m_activities.at(row);
    return nullptr;
}

QString VLServiceActivityViewController::contentForServiceActivity(const VLServiceActivity& activity)
{
    QString content = tr("Name: %1\n").arg(activity.name());
    if (!activity.serviceAccountUsername().isEmpty())
        content += tr("Account: %1\n").arg(activity.serviceAccountUsername());
    if (!activity.serviceName().isEmpty())
        content += tr("Service: %1\n").arg(activity.serviceName());
    content += tr("Time Elapsed: %1 sec\n").arg(activity.timeElapsed(), 0, 'f', 2);
    if (!activity.parameters().isEmpty()) {
        content += u'\n';
        for (auto it = activity.parameters().cbegin(); it != activity.parameters().cend(); ++it)
            content += QStringLiteral("%1: %2\n").arg(it.key(), textOfValue(it.value()));
    }
    if (const ErrorPtr& error = activity.error()) {
        content += u'\n' + error->localizedDescription();
        if (!error->localizedFailureReason().isEmpty())
            content += u'\n' + error->localizedFailureReason();
        content += u'\n';
    }
    if (activity.progress() && !activity.progress()->output().isEmpty())
        content += u'\n' + activity.progress()->output();
    return content;
}

void VLServiceActivityViewController::updateDetail()
{
    if (!m_detail)
        return;
    const auto selected = selectedActivity();
    const QString text = selected ? contentForServiceActivity(*selected) : QString();
    if (text != m_detail->toPlainText())
        m_detail->setPlainText(text);
}

void VLServiceActivityViewController::clearFinishedActivities()
{
    m_manager.removeFinishedServiceActivities();
}

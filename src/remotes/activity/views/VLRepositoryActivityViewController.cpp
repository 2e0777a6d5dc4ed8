#include "VLRepositoryActivityViewController.h"

#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryActivity.h"
#include "VLGitRepositoryActivityManager.h"
#include "VLRemoteActivityRepositoryAutocompleteItemController.h"
#include "VLRepositoryActivitySearchScopeConfiguration.h"
#include "VLImages.h"
#include "VLSearchController.h"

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

QString statusText(VLGitRepositoryActivityStatus status)
{
    switch (status) {
    case VLGitRepositoryActivityStatus::Running:
        return VLRepositoryActivityViewController::tr("Running");
    case VLGitRepositoryActivityStatus::Failed:
        return VLRepositoryActivityViewController::tr("Failed");
    case VLGitRepositoryActivityStatus::Finished:
        return VLRepositoryActivityViewController::tr("Finished");
    case VLGitRepositoryActivityStatus::Cancelled:
        return VLRepositoryActivityViewController::tr("Cancelled");
    }
    return {};
}

} // namespace

VLRepositoryActivityViewController::VLRepositoryActivityViewController(
    VLGitRepositoryActivityManager& manager, QObject* parent)
    : VLViewController(parent)
    , m_manager(manager)
{
}

VLRepositoryActivityViewController::~VLRepositoryActivityViewController()
{
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
}

QTreeWidget* VLRepositoryActivityViewController::activityList() const
{
    return m_list;
}

QPlainTextEdit* VLRepositoryActivityViewController::detailView() const
{
    return m_detail;
}

void VLRepositoryActivityViewController::setSearchController(VLSearchController* searchController)
{
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = searchController;
    if (!searchController)
        return;
    if (!m_searchScopeConfiguration)
        m_searchScopeConfiguration =
            std::make_shared<VLRepositoryActivitySearchScopeConfiguration>(this, m_manager);
    // A repository the log names shows as a bookmark.
    m_searchScopeConfiguration->setImageProvider([](const VLAutocompleteItem& item) {
        return item.representedObject().isValid() && item.sourceFilterName() == QLatin1String(VLRepositoryActivitySearchFilterRepository)
                   ? VLImages::imageNamed(QStringLiteral("sidebar_bookmark"))
                   : QIcon();
    });
    searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLRepositoryActivityViewController::searchControllerDidUpdate()
{
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    if (search.isEmpty())
        return;
    const VLSearchToken& token = search.first();
    if (token.filterName == QLatin1String(VLRepositoryActivitySearchFilterRepository)) {
        m_repositoryFilter = token.representedObject.toUrl();
        m_repositoryPattern = m_repositoryFilter.isEmpty() ? token.searchText.trimmed() : QString();
        m_titleFilter.clear();
    } else if (token.filterName == QLatin1String(VLRepositoryActivitySearchFilterTitle)) {
        m_repositoryFilter.clear();
        m_repositoryPattern.clear();
        m_titleFilter = token.searchText.trimmed();
    }
    reloadActivities();
}

void VLRepositoryActivityViewController::searchControllerDidEndSearching()
{
    m_repositoryFilter.clear();
    m_repositoryPattern.clear();
    m_titleFilter.clear();
    reloadActivities();
}

QWidget* VLRepositoryActivityViewController::searchControllerKeyView()
{
    return m_list;
}

QWidget* VLRepositoryActivityViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* splitter = new QSplitter(Qt::Vertical, view);
    m_list = new QTreeWidget(splitter);
    m_list->setObjectName(QStringLiteral("repositoryActivityList"));
    m_list->setHeaderLabels({tr("Activity"), tr("Repository"), tr("Status"), tr("Time")});
    m_list->setRootIsDecorated(false);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_detail = new QPlainTextEdit(splitter);
    m_detail->setObjectName(QStringLiteral("repositoryActivityDetail"));
    m_detail->setReadOnly(true);
    m_detail->setPlaceholderText(tr("No Selection"));
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
    auto* buttons = new QHBoxLayout;
    m_clearButton = new QPushButton(tr("Clear"), view);
    m_clearButton->setObjectName(QStringLiteral("clearRepositoryActivitiesButton"));
    buttons->addStretch();
    buttons->addWidget(m_clearButton);
    layout->addLayout(buttons);
    connect(m_clearButton, &QPushButton::clicked, this, [this] { clearFinishedActivities(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] { updateDetail(); });

    // Every repository operation posts: a hidden page only notes that it must catch up.
    const auto follow = [self = QPointer<VLRepositoryActivityViewController>(this)](const Notification&) {
        if (!self)
            return;
        if (self->m_list && self->m_list->isVisible())
            self->reloadActivities();
        else
            self->m_needsReload = true;
    };
    NotificationCenter& center = NotificationCenter::defaultCenter();
    m_updateObserver = center.addObserver(QString::fromLatin1(VLGitRepositoryActivitiesDidUpdateNotification),
                                          nullptr, follow);
    m_progressObserver = center.addObserver(
        QString::fromLatin1(VLGitRepositoryActivitiesDidUpdateProgressNotification), nullptr, follow);
    return view;
}

void VLRepositoryActivityViewController::viewWillAppear()
{
    if (m_needsReload)
        reloadActivities();
}

void VLRepositoryActivityViewController::viewDidDisappear()
{
    m_needsReload = true;
}

void VLRepositoryActivityViewController::reloadActivities()
{
    if (!m_list)
        return;
    m_needsReload = false;
    const auto selected = selectedActivity();
    m_activities.clear();
    for (const auto& activity : m_manager.activities()) {
        const auto repository = activity->repository();
        if (!m_repositoryFilter.isEmpty() &&
            (!repository || repository->objectID().uriRepresentation() != m_repositoryFilter))
            continue;
        if (!m_repositoryPattern.isEmpty() &&
            (!repository ||
             !VLRemoteActivityRepositoryAutocompleteItemController::repositoryMatchesSearchPattern(
                 *repository, m_repositoryPattern)))
            continue;
        if (m_titleFilter.isEmpty() || activity->name().contains(m_titleFilter, Qt::CaseInsensitive))
            m_activities.append(activity);
    }
    std::stable_sort(m_activities.begin(), m_activities.end(), [](const auto& a, const auto& b) {
        if (a->status() != b->status())
            return int(a->status()) < int(b->status());
        return a->dateFinished() > b->dateFinished();
    });
    m_list->clear();
    for (const auto& activity : m_activities) {
        const auto repository = activity->repository();
        auto* item = new QTreeWidgetItem(
            m_list, {activity->name(), repository ? repository->name() : QString(),
                     statusText(activity->status()), tr("%1 sec").arg(activity->timeElapsed(), 0, 'f', 2)});
        item->setSelected(activity == selected);
    }
    if (!selected && !m_activities.isEmpty())
        m_list->topLevelItem(0)->setSelected(true);
    updateDetail();
    if (m_clearButton)
        m_clearButton->setEnabled(
            std::any_of(m_activities.cbegin(), m_activities.cend(), [](const auto& activity) {
                return activity->status() != VLGitRepositoryActivityStatus::Running;
            }));
}

std::shared_ptr<VLGitRepositoryActivity> VLRepositoryActivityViewController::selectedActivity() const
{
    if (!m_list)
        return nullptr;
    for (int row = 0; row < m_list->topLevelItemCount() && row < m_activities.size(); ++row)
        if (m_list->topLevelItem(row)->isSelected())
            return m_activities.at(row);
    return nullptr;
}

QString
VLRepositoryActivityViewController::contentForRepositoryActivity(const VLGitRepositoryActivity& activity)
{
    QString content = tr("Name: %1\n").arg(activity.name());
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

void VLRepositoryActivityViewController::updateDetail()
{
    if (!m_detail)
        return;
    const auto selected = selectedActivity();
    const QString text = selected ? contentForRepositoryActivity(*selected) : QString();
    if (text != m_detail->toPlainText())
        m_detail->setPlainText(text);
}

void VLRepositoryActivityViewController::clearFinishedActivities()
{
    m_manager.removeFinishedRepositoryActivities();
}

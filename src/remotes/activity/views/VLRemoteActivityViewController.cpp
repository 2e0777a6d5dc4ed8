#include "VLRemoteActivityViewController.h"

#include "VLGitNotificationManager.h"
#include "VLGitRemoteActivityManager.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLRemoteActivityRepositoryAutocompleteItemController.h"
#include "VLRemoteActivitySearchScopeConfiguration.h"
#include "VLImages.h"
#include "VLSearchController.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include "ManagedObjectContext.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QTimer>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

VLRemoteActivityViewController::VLRemoteActivityViewController(VLGitRemoteActivityManager& manager,
                                                               QObject* parent)
    : VLViewController(parent)
    , m_manager(manager)
{
}

VLRemoteActivityViewController::~VLRemoteActivityViewController()
{
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
}

QTreeWidget* VLRemoteActivityViewController::activityList() const
{
    return m_list;
}

QPlainTextEdit* VLRemoteActivityViewController::detailView() const
{
    return m_detail;
}

void VLRemoteActivityViewController::setSearchController(VLSearchController* searchController)
{
    if (m_searchController)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = searchController;
    if (!searchController)
        return;
    if (!m_searchScopeConfiguration)
        m_searchScopeConfiguration =
            std::make_shared<VLRemoteActivitySearchScopeConfiguration>(this, m_manager);
    // A repository the log names shows as a bookmark.
    m_searchScopeConfiguration->setImageProvider([](const VLAutocompleteItem& item) {
        return item.representedObject().isValid() && item.sourceFilterName() == QLatin1String(VLRemoteActivitySearchFilterRepository)
                   ? VLImages::imageNamed(QStringLiteral("sidebar_bookmark"))
                   : QIcon();
    });
    searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLRemoteActivityViewController::searchControllerDidUpdate()
{
    const auto search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    if (search.isEmpty())
        return;
    const VLSearchToken& token = search.first();
    if (token.filterName == QLatin1String(VLRemoteActivitySearchFilterRepository)) {
        // A suggestion names its repository; a text typed without one matches repositories as
        // the suggestions do.
        m_repositoryFilter = token.representedObject.toUrl();
        m_repositoryPattern = m_repositoryFilter.isEmpty() ? token.searchText.trimmed() : QString();
        m_outputFilter.clear();
    } else if (token.filterName == QLatin1String(VLRemoteActivitySearchFilterOutput)) {
        m_repositoryFilter.clear();
        m_repositoryPattern.clear();
        m_outputFilter = token.searchText.trimmed();
    }
    reloadActivities();
}

void VLRemoteActivityViewController::searchControllerDidEndSearching()
{
    m_repositoryFilter.clear();
    m_repositoryPattern.clear();
    m_outputFilter.clear();
    reloadActivities();
}

QWidget* VLRemoteActivityViewController::searchControllerKeyView()
{
    return m_list;
}

QWidget* VLRemoteActivityViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    auto* splitter = new QSplitter(Qt::Vertical, view);
    m_list = new QTreeWidget(splitter);
    m_list->setObjectName(QStringLiteral("remoteActivityList"));
    m_list->setHeaderLabels({tr("Activity"), tr("Repository"), tr("Started"), tr("Progress"), tr("Status")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Wide enough for a date of the locale's short format, measured once rather than over every row.
    const QString longestDate = QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)),
                                                   QLocale::ShortFormat);
    m_list->header()->resizeSection(
        StartedColumn, m_list->fontMetrics().horizontalAdvance(longestDate) + 4 * m_list->style()->pixelMetric(
                                                                                    QStyle::PM_HeaderMargin));
    m_detail = new QPlainTextEdit(splitter);
    m_detail->setObjectName(QStringLiteral("remoteActivityDetail"));
    m_detail->setReadOnly(true);
    m_detail->setPlaceholderText(tr("No Selection"));
    // Moving the scroller away from the end stops following the output; back at the end, the next
    // output is followed again. Only the user's moves count: appending moves it too.
    connect(m_detail->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        const QScrollBar* scroller = m_detail->verticalScrollBar();
        m_followsOutput = scroller->sliderPosition() >= scroller->maximum();
    });
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter);
    auto* buttons = new QHBoxLayout;
    m_cancelButton = new QPushButton(tr("Cancel"), view);
    m_cancelButton->setObjectName(QStringLiteral("cancelActivityButton"));
    m_removeButton = new QPushButton(tr("Remove"), view);
    m_removeButton->setObjectName(QStringLiteral("removeActivitiesButton"));
    m_clearButton = new QPushButton(tr("Clear"), view);
    m_clearButton->setObjectName(QStringLiteral("clearActivitiesButton"));
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_removeButton);
    buttons->addWidget(m_clearButton);
    layout->addLayout(buttons);
    m_list->installEventFilter(this);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelSelectedActivities(); });
    connect(m_removeButton, &QPushButton::clicked, this, [this] { removeSelectedActivities(); });
    connect(m_clearButton, &QPushButton::clicked, this, [this] { clearFinishedActivities(); });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this] {
        // A reload puts the selection back and updates the detail once, where the user left it.
        if (m_isReloading)
            return;
        updateDetail();
        updateButtons();
    });

    NotificationCenter& center = NotificationCenter::defaultCenter();
    m_updateObserver =
        center.addObserver(QString::fromLatin1(VLGitRemoteActivitiesDidUpdateNotification), nullptr,
                           [self = QPointer<VLRemoteActivityViewController>(this)](const Notification&) {
                               if (self)
                                   self->reloadActivities();
                           });
    m_progressObserver =
        center.addObserver(QString::fromLatin1(VLGitRemoteActivitiesDidUpdateProgressNotification), nullptr,
                           [self = QPointer<VLRemoteActivityViewController>(this)](const Notification&) {
                               if (self) {
                                   self->updateRunningRows();
                                   self->updateDetail();
                               }
                           });
    reloadActivities();
    return view;
}

void VLRemoteActivityViewController::reloadActivities()
{
    if (!m_list)
        return;
    QSet<QString> selected;
    for (const auto& activity : selectedActivities())
        selected.insert(activity->uuid());
    m_activities.clear();
    for (const auto& activity : m_manager.allRemoteActivities()) {
        const auto repository = activity->repository();
        if (!m_repositoryFilter.isEmpty() &&
            (!repository || repository->objectID().uriRepresentation() != m_repositoryFilter))
            continue;
        if (!m_repositoryPattern.isEmpty() &&
            (!repository ||
             !VLRemoteActivityRepositoryAutocompleteItemController::repositoryMatchesSearchPattern(
                 *repository, m_repositoryPattern)))
            continue;
        if (!m_outputFilter.isEmpty() &&
            !activity->progressOutput().contains(m_outputFilter, Qt::CaseInsensitive))
            continue;
        m_activities.append(activity);
    }
    // The rows go in together: one insertion each made the list lay itself out again 2,000 times.
    const QLocale locale;
    const QColor failedBackground = VLViewStyles::general().warningBackgroundColor;
    QList<QTreeWidgetItem*> items;
    items.reserve(m_activities.size());
    for (const auto& activity : m_activities) {
        const auto repository = activity->repository();
        const auto status = VLGitRemoteActivityStatus(activity->status());
        auto* item = new QTreeWidgetItem(
            {VLGitViewHelpers::titleForRemoteActivity(*activity), repository ? repository->name() : QString(),
             status == VLGitRemoteActivityStatus::Active
                 ? tr("In Progress…")
                 : locale.toString(activity->creationDate().toLocalTime(), QLocale::ShortFormat)});
        if (status == VLGitRemoteActivityStatus::Failed)
            for (int column = 0; column < m_list->columnCount(); ++column)
                item->setBackground(column, failedBackground);
        items.append(item);
    }
    m_isReloading = true;
    m_list->clear();
    m_list->addTopLevelItems(items);
    for (qsizetype row = 0; row < items.size(); ++row) {
        if (m_activities.at(row)->status() == qint64(VLGitRemoteActivityStatus::Active)) {
            auto* bar = new QProgressBar;
            bar->setObjectName(QStringLiteral("remoteActivityProgress"));
            bar->setMaximumHeight(m_list->fontMetrics().height());
            m_list->setItemWidget(items.at(row), ProgressColumn, bar);
        }
        if (selected.contains(m_activities.at(row)->uuid()))
            items.at(row)->setSelected(true);
    }
    m_isReloading = false;
    updateRunningRows();
    updateDetail();
    updateButtons();
}

QList<std::shared_ptr<VLGitRemoteActivity>> VLRemoteActivityViewController::selectedActivities() const
{
    QList<std::shared_ptr<VLGitRemoteActivity>> selected;
    if (!m_list)
        return selected;
    for (int row = 0; row < m_list->topLevelItemCount() && row < m_activities.size(); ++row) {
        if (m_list->topLevelItem(row)->isSelected())
            selected.append(m_activities.at(row));
    }
    return selected;
}

// Git redraws its meter with "\r": text that only grew is appended, so the view keeps its
// scroll position; a redrawn line replaces the text.
void VLRemoteActivityViewController::updateDetail()
{
    if (!m_detail)
        return;
    const auto selected = selectedActivities();
    const QString identifier = selected.size() == 1 ? selected.first()->uuid() : QString();
    // Another run starts at its top and is followed.
    if (identifier != m_shownIdentifier) {
        m_shownIdentifier = identifier;
        m_followsOutput = true;
        m_shownDetail.clear();
        m_detail->clear();
    }
    const QString text = selected.size() == 1 ? detailText(*selected.first()) : QString();
    if (text == m_shownDetail)
        return;
    if (!m_shownDetail.isEmpty() && text.startsWith(m_shownDetail)) {
        QTextCursor cursor(m_detail->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text.mid(m_shownDetail.size()));
    } else {
        m_detail->setPlainText(text);
    }
    m_shownDetail = text;
    // After the appended text is laid out.
    if (m_followsOutput)
        QTimer::singleShot(0, m_detail, [detail = m_detail] {
            if (detail)
                detail->verticalScrollBar()->setValue(detail->verticalScrollBar()->maximum());
        });
}

QString VLRemoteActivityViewController::detailText(const VLGitRemoteActivity& activity) const
{
    const auto progress = m_manager.currentProgressForRemoteActivity(activity.uuid());
    QString output = progress && !progress->output().isEmpty() ? progress->output() : activity.progressOutput();
    switch (VLGitRemoteActivityStatus(activity.status())) {
    case VLGitRemoteActivityStatus::Active:
        return output.isEmpty() ? tr("Loading...") : output;
    case VLGitRemoteActivityStatus::Finished:
        return output.isEmpty() ? tr("Finished") : output;
    case VLGitRemoteActivityStatus::Cancelled:
        return VLGitViewHelpers::titleForRemoteActivity(activity);
    case VLGitRemoteActivityStatus::Failed:
        // The error of this launch's run says what went wrong beneath git's output.
        if (const ErrorPtr error = m_manager.errorForRemoteActivity(activity.uuid()))
            output += (output.isEmpty() ? QString() : QStringLiteral("\n")) + error->localizedDescription() +
                      QStringLiteral("\n") + error->localizedFailureReason();
        return output.isEmpty() ? tr("Error") : output;
    }
    return tr("Loading...");
}

void VLRemoteActivityViewController::updateRunningRows()
{
    for (qsizetype row = 0; row < m_activities.size() && row < m_list->topLevelItemCount(); ++row) {
        auto* bar = qobject_cast<QProgressBar*>(m_list->itemWidget(m_list->topLevelItem(int(row)), ProgressColumn));
        if (!bar)
            continue;
        const auto progress = m_manager.currentProgressForRemoteActivity(m_activities.at(row)->uuid());
        const bool indeterminate = !progress || progress->isIndeterminate();
        bar->setRange(0, indeterminate ? 0 : ProgressBarSteps);
        if (!indeterminate)
            bar->setValue(int(progress->value() / std::max(progress->maxValue(), 1e-9) * ProgressBarSteps));
        m_list->topLevelItem(int(row))->setText(StatusColumn, progress ? progress->summary() : QString());
    }
}

void VLRemoteActivityViewController::updateButtons()
{
    bool hasActive = false;
    bool hasEnded = false;
    for (const auto& activity : selectedActivities()) {
        hasActive |= activity->status() == qint64(VLGitRemoteActivityStatus::Active);
        hasEnded |= activity->status() != qint64(VLGitRemoteActivityStatus::Active);
    }
    bool hasFinished = false;
    for (const auto& activity : m_activities)
        hasFinished |= activity->status() != qint64(VLGitRemoteActivityStatus::Active);
    if (m_cancelButton)
        m_cancelButton->setEnabled(hasActive);
    if (m_removeButton)
        m_removeButton->setEnabled(hasEnded);
    if (m_clearButton)
        m_clearButton->setEnabled(hasFinished);
}

void VLRemoteActivityViewController::cancelSelectedActivities()
{
    for (const auto& activity : selectedActivities()) {
        const auto repository = activity->repository();
        if (activity->status() != qint64(VLGitRemoteActivityStatus::Active) || !repository)
            continue;
        const auto mainRepository = VLGitRepository::repositoryWithID(
            repository->objectID(), *ManagedObjectContext::mainContext(), nullptr);
        if (mainRepository)
            VLGitRemoteManager::managerWithRepository(mainRepository)
                ->cancelRemoteOperationWithUUID(activity->uuid());
    }
}

// A running run keeps its record until it ends: removing it would hide a git still at work.
void VLRemoteActivityViewController::removeSelectedActivities()
{
    QList<ObjectID> ended;
    for (const auto& activity : selectedActivities())
        if (activity->status() != qint64(VLGitRemoteActivityStatus::Active))
            ended.append(activity->objectID());
    if (!ended.isEmpty())
        m_manager.removeRemoteActivitiesWithIDs(ended);
}

bool VLRemoteActivityViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            deleteSelectedActivities();
            return true;
        }
    }
    return VLViewController::eventFilter(watched, event);
}

void VLRemoteActivityViewController::deleteSelectedActivities()
{
    cancelSelectedActivities();
    removeSelectedActivities();
}

void VLRemoteActivityViewController::clearFinishedActivities()
{
    m_manager.removeAllInactiveRemoteActivities();
}

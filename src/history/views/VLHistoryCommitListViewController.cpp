#include "VLHistoryCommitListViewController.h"

#include "VLGitFileIcons.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLSearchManager.h"

#include "Error.h"
#include "KDPasteboard.h"
#include "KDResponderChain.h"
#include "UserDefaults.h"
#include "VLCommitHistoryViewStyles.h"
#include "VLGPGSignaturePopoverViewController.h"
#include "VLGitBranch.h"
#include "VLGitCommitRefDecorator.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLHistoryCommitDayItemController.h"
#include "VLHistoryCommitItem.h"
#include "VLHistoryCommitListBaseBranchHeaderViewController.h"
#include "VLHistoryCommitListCellView.h"
#include "VLHistoryCommitListDraggingValidator.h"
#include "VLHistoryCommitListGroupCellView.h"
#include "VLHistoryCommitListItemDelegate.h"
#include "VLHistoryCommitListModel.h"
#include "VLHistoryCommitListView.h"
#include "VLHistoryItemController.h"
#include "VLHistoryMenuGenerator.h"
#include "VLHistoryRefSelectorPresenter.h"
#include "VLHistoryViewSettingsController.h"
#include "VLHistoryViewSettingsMenuController.h"
#include "VLPopover.h"
#include "VLRefControl.h"
#include "VLRepositoryUIController.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLViewStyles.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
VLHistoryCommitListViewController::TagBadgeHandler& tagBadgeHandler()
{
    static VLHistoryCommitListViewController::TagBadgeHandler handler;
    return handler;
}

// How long typing pauses before the list searches.
constexpr int SearchDelayMilliseconds = 300;

using SearchKind = VLHistoryItemLoadingConfiguration::SearchKind;

std::optional<SearchKind> searchKindOfFilter(const QString& filterName)
{
    static const QHash<QString, SearchKind> kinds{
        {QString::fromLatin1(VLHistorySearchFilterMessage), SearchKind::Message},
        {QString::fromLatin1(VLHistorySearchFilterAuthor), SearchKind::Author},
        {QString::fromLatin1(VLHistorySearchFilterCommitter), SearchKind::Committer},
        {QString::fromLatin1(VLHistorySearchFilterContent), SearchKind::Content},
        {QString::fromLatin1(VLHistorySearchFilterFile), SearchKind::File},
        {QString::fromLatin1(VLHistorySearchFilterRevision), SearchKind::Revision},
        {QString::fromLatin1(VLHistorySearchFilterSinceDate), SearchKind::SinceDate},
        {QString::fromLatin1(VLHistorySearchFilterUntilDate), SearchKind::UntilDate},
    };
    const auto kind = kinds.find(filterName);
    return kind == kinds.end() ? std::nullopt : std::optional(*kind);
}

QList<VLGitCommit> commitsOfSender(QObject* sender)
{
    const auto* item = qobject_cast<QAction*>(sender);
    if (!item)
        return {};
    const QVariant data = item->data();
    if (data.metaType() == QMetaType::fromType<QList<VLGitCommit>>())
        return data.value<QList<VLGitCommit>>();
    if (data.metaType() == QMetaType::fromType<VLGitCommit>())
        return {data.value<VLGitCommit>()};
    return {};
}

} // namespace

void VLHistoryCommitListViewController::setTagBadgeHandler(TagBadgeHandler handler)
{
    tagBadgeHandler() = std::move(handler);
}

VLHistoryCommitListViewController::VLHistoryCommitListViewController(
    std::shared_ptr<VLGitRepository> repository, QObject* parent)
    : VLViewController(parent)
    , m_repository(std::move(repository))
    , m_itemController(std::make_unique<VLHistoryItemController>(m_repository))
    , m_dayItemController(std::make_unique<VLHistoryCommitDayItemController>())
{
    m_dayItemController->setHistoryItemController(m_itemController.get());
    const qint64 pageSize = UserDefaults::standardUserDefaults().integerForKey(
        QString::fromLatin1(VLUserDefaultsNumberOfCommitsInHistory));
    if (pageSize > 0)
        m_itemController->setPageSize(pageSize);
    // Scrolling never waits for git, and git never waits for scrolling; without a commit-graph
    // file the first rows need not wait for git to sort the whole history.
    m_itemController->setLoadsAhead(true);
    m_itemController->setShowsWalkFirst(true);
    m_itemController->setDelegate(this);
    m_viewSettings = VLHistoryViewSettings::currentViewSettings();
    // Every History list follows a change made in any window.
    m_viewSettingsObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLHistoryViewSettingsDidChangeNotification), nullptr,
        [this](const Notification& notification) {
            viewSettingsDidChange(
                notification.userInfo.value(QString::fromLatin1(VLHistoryViewSettingsObjectKey))
                    .value<VLHistoryViewSettings>());
        });
    registerAction(QStringLiteral("copyRevisionsToClipboard:"),
                   [this](QObject* sender) { copyRevisionsToClipboard(sender); });
    registerAction(QStringLiteral("copyCommitInfoToClipboard:"),
                   [this](QObject* sender) { copyCommitInfoToClipboard(sender); });
    // Edit ▸ Copy and Ctrl+C in the list copy the selected commits' hashes.
    registerAction(QStringLiteral("copy:"), [this](QObject*) { copyRevisionsToClipboard(nullptr); });
}

bool VLHistoryCommitListViewController::validateUserInterfaceItem(QAction* item)
{
    if (item->objectName() == QLatin1String("copy:"))
        return !selectedCommits().isEmpty();
    return VLViewController::validateUserInterfaceItem(item);
}

VLHistoryCommitListViewController::~VLHistoryCommitListViewController()
{
    m_itemController->setDelegate(nullptr);
}

QWidget* VLHistoryCommitListViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_layout = layout;

    auto* header = new QWidget(view);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(8, 4, 8, 4);
    m_refControl = new VLRefControl(header);
    m_refControl->setObjectName(QStringLiteral("historyRefControl"));
    m_refMenu = new QMenu(m_refControl);
    m_refMenu->setObjectName(QStringLiteral("historyRefMenu"));
    QAction* showAll =
        m_refMenu->addAction(tr("All Branches, Remotes, Tags"), this, [this] { showRefs({}); });
    showAll->setObjectName(QStringLiteral("showAllRefs"));
    QAction* choose = m_refMenu->addAction(tr("Choose Branch or Tag…"), this, [this] { showRefSelector(); });
    choose->setObjectName(QStringLiteral("chooseRef"));
    headerLayout->addWidget(m_refControl);
    updateRefControl();
    m_statusLabel = new QLabel(header);
    m_statusLabel->setObjectName(QStringLiteral("historyStatus"));
    m_statusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for the longest count, so the search field never squeezes it.
    m_statusLabel->setMinimumWidth(
        m_statusLabel->fontMetrics().horizontalAdvance(QStringLiteral("888,888 commits")));
    headerLayout->addStretch(1);
    headerLayout->addWidget(m_statusLabel);
    m_settingsButton = new QToolButton(header);
    m_settingsButton->setObjectName(QStringLiteral("historySettingsButton"));
    m_settingsButton->setText(tr("View"));
    m_settingsButton->setToolTip(tr("History View Settings"));
    m_settingsButton->setPopupMode(QToolButton::InstantPopup);
    auto* settingsMenu = new QMenu(m_settingsButton);
    settingsMenu->setObjectName(QStringLiteral("historySettingsMenu"));
    m_settingsButton->setMenu(settingsMenu);
    m_settingsMenuController = new VLHistoryViewSettingsMenuController(settingsMenu, false, this);
    m_settingsMenuController->setRefs(m_revisions);
    headerLayout->addWidget(m_settingsButton);
    layout->addWidget(header);
    // The History scope's tokens beyond the field's one, as bars over the rows.
    searchScopeConfiguration();
    m_filterContainer =
        std::make_unique<VLHistorySearchFilterContainerViewController>(m_searchScopeConfiguration);
    m_filterContainer->setDelegate(this);
    layout->addWidget(m_filterContainer->view());

    m_model = new VLHistoryCommitListModel(*m_itemController, this);
    // The rows are replaced before the view hears of it, so the selection is kept by hash as it
    // changes, and chosen again by hash once the new rows are in.
    m_model->setReloadObservers(
        [this] {
            m_isReloading = true;
            rememberScrollAnchor();
        },
        [this] { reselectSelectedCommits(); });
    // A table of one column, where a list view would lay out every row again at each insert.
    m_listView = new VLHistoryCommitListView(view);
    m_listView->setObjectName(QStringLiteral("historyCommitList"));
    m_listView->setModel(m_model);
    m_listView->setItemDelegate(new VLHistoryCommitListItemDelegate(m_listView));
    m_model->setCellSize(VLHistoryCommitListCellView::sizeWithCommitViewSize(m_viewSettings.commitViewSize));
    m_listView->verticalHeader()->setDefaultSectionSize(VLHistoryCommitListCellView::height(
        m_model->cellSize(), VLViewStyles::styles<VLCommitHistoryViewStyles>()));
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    // Commits dragged onto another squash into it (fix up with Alt held), between rows they move.
    m_listView->setDragDropMode(QAbstractItemView::DragDrop);
    // A table drops only onto cells otherwise; the rows' edges are between commits.
    m_listView->setDragDropOverwriteMode(false);
    m_listView->setDefaultDropAction(Qt::CopyAction);
    m_listView->setDropIndicatorShown(true);
    m_model->setDropHandler([this](const QStringList& hashes, int row, const QModelIndex& parent,
                                   bool perform) { return dropCommits(hashes, row, parent, perform); });
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Before the view's own Copy, which would copy one row's text.
    auto* copyItem = new QAction(tr("Copy"), m_listView);
    copyItem->setShortcut(QKeySequence::Copy);
    copyItem->setShortcutContext(Qt::WidgetShortcut);
    connect(copyItem, &QAction::triggered, this, [this] {
        if (!selectedCommits().isEmpty())
            copyRevisionsToClipboard(nullptr);
    });
    m_listView->addAction(copyItem);
    layout->addWidget(m_listView, 1);

    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(SearchDelayMilliseconds);
    connect(m_searchTimer, &QTimer::timeout, this, [this] { applySearch(); });
    m_loadingDisplayClock.start();
    m_loadingDisplayTimer = new QTimer(this);
    m_loadingDisplayTimer->setSingleShot(true);
    connect(m_loadingDisplayTimer, &QTimer::timeout, this, [this] {
        m_loadingDisplay.deadlineDidPass(m_loadingDisplayClock.elapsed());
        updateLoadingDisplay();
    });
    // Focus in the list makes the History the field's scope again, after another view took it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (m_searchController && m_searchScopeConfiguration && m_listView && now &&
            (now == m_listView || m_listView->isAncestorOf(now)) &&
            m_searchController->activeSearchScopeConfiguration() != m_searchScopeConfiguration)
            m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    });
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionDidChange(); });
    connect(m_listView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A reset drops the current row; that is not the user moving on.
                if (!m_isReloading && current.isValid() &&
                    m_model->rowKind(current.row()) == VLHistoryCommitListModel::RowKind::Commit)
                    m_currentCommitHash = m_model->commitItem(current.row()).commit().commitHash();
            });
    connect(m_listView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenu(position); });
    connect(m_listView, &VLHistoryCommitListView::rowClicked, this,
            [this](const QModelIndex& index, const QPoint& position) {
                if (m_model->rowKind(index.row()) != VLHistoryCommitListModel::RowKind::Commit)
                    return;
                const QRect rowRect = m_listView->visualRect(index);
                const VLHistoryCommitItem& item = m_model->commitItem(index.row());
                const auto& styles = VLViewStyles::styles<VLCommitHistoryViewStyles>();
                // The mark shows the signature the row was loaded with; nothing is checked again.
                if (const std::optional<VLGPGSignature> signature = m_model->markedSignature(index.row())) {
                    const QRect markRect = VLHistoryCommitListCellView::signatureMarkRect(
                        rowRect, item, m_model->graphColumnCount(), m_model->cellSize(), styles);
                    if (markRect.contains(position)) {
                        VLGPGSignaturePopoverViewController& content = signaturePopoverViewController();
                        content.setGpgSignature(signature);
                        content.update();
                        if (!m_signaturePopover)
                            m_signaturePopover = std::make_unique<VLPopover>(content);
                        m_signaturePopover->showRelativeToRect(markRect, *m_listView->viewport());
                        return;
                    }
                }
                if (!tagBadgeHandler())
                    return;
                const auto badge = VLHistoryCommitListCellView::refBadgeAtPoint(
                    rowRect, item, m_model->graphColumnCount(), m_model->cellSize(), styles, position);
                if (badge && badge->ref.refType() == VLGitCommitRefDecorator::RefType::Tag)
                    tagBadgeHandler()(m_repository, badge->ref.refName(), badge->rect,
                                      *m_listView->viewport());
            });
    connect(m_listView, &VLHistoryCommitListView::rowOpened, this, [this](const QModelIndex& index) {
        if (m_model->rowKind(index.row()) == VLHistoryCommitListModel::RowKind::Commit)
            VLRepositoryUIController::sharedControllerForRepository(m_repository)
                ->showCommitForRevision(m_model->commitItem(index.row()).commit().commitHash());
    });
    // Rows and day headings write their dates in the style chosen in the preferences.
    userDefaultsObserver().setKeys({QString::fromLatin1(VLUserDefaultsDateFormat)});
    userDefaultsObserver().startObserving();
    return view;
}

void VLHistoryCommitListViewController::userDefaultsDidChangeKey(const QString& key, const QVariantMap&)
{
    if (key == QLatin1String(VLUserDefaultsDateFormat))
        m_listView->viewport()->update();
}

VLGPGSignaturePopoverViewController& VLHistoryCommitListViewController::signaturePopoverViewController()
{
    if (!m_signaturePopoverViewController)
        m_signaturePopoverViewController = std::make_unique<VLGPGSignaturePopoverViewController>();
    return *m_signaturePopoverViewController;
}

QTableView* VLHistoryCommitListViewController::commitListView()
{
    loadViewIfNeeded();
    return m_listView;
}

std::optional<int> VLHistoryCommitListViewController::rowOfCommitHash(const QString& commitHash)
{
    loadViewIfNeeded();
    return m_model->rowOfCommitHash(commitHash);
}

VLHistorySearchScopeConfiguration& VLHistoryCommitListViewController::searchScopeConfiguration()
{
    if (!m_searchScopeConfiguration) {
        m_searchScopeConfiguration = std::make_shared<VLHistorySearchScopeConfiguration>(this);
        m_searchScopeConfiguration->setRepository(m_repository);
        m_searchScopeConfiguration->setLoadedCommitsProvider([this] { return m_itemController->items(); });
        const std::weak_ptr<VLGitRepository> repository = m_repository;
        m_searchScopeConfiguration->setImageProvider([repository](const VLAutocompleteItem& item) {
            // A suggested file stands for its path; the typed text's row for nothing.
            const auto shown = repository.lock();
            const QString path = item.representedObject().toString();
            if (!shown || path.isEmpty() ||
                item.sourceFilterName() != QLatin1String(VLHistorySearchFilterFile))
                return QIcon();
            return VLGitFileIcons::fileIconForFileAtPath(path, *shown);
        });
    }
    return *m_searchScopeConfiguration;
}

QList<VLSearchToken> VLHistoryCommitListViewController::searchTokens() const
{
    return m_searchScopeConfiguration ? VLSearchManager::sharedManager().searchTokensForSearchScope(
                                            m_searchScopeConfiguration->searchScope())
                                      : QList<VLSearchToken>();
}

void VLHistoryCommitListViewController::activateSearch()
{
    if (!m_searchController || !m_searchScopeConfiguration)
        return;
    m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController->activateSearchField();
}

void VLHistoryCommitListViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    m_searchController =
        view()->window()
            ? VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window())
            : nullptr;
    if (!m_searchController)
        return;
    searchScopeConfiguration();
    m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLHistoryCommitListViewController::viewWillDisappear()
{
    // The search controller outlives the view when the window shows another repository.
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    m_searchController = nullptr;
    VLViewController::viewWillDisappear();
}

void VLHistoryCommitListViewController::searchControllerDidUpdate()
{
    searchTokensDidChange();
}

void VLHistoryCommitListViewController::searchControllerDidEndSearching()
{
    searchTokensDidChange();
}

QWidget* VLHistoryCommitListViewController::searchControllerKeyView()
{
    return m_listView;
}

void VLHistoryCommitListViewController::searchTokensDidChange()
{
    // Typing pauses before the list loads again; each keystroke only saves its token.
    const QString identifier = currentConfiguration().identifier();
    if (identifier == m_itemController->configuration().identifier())
        return;
    m_searchTimer->start();
}

QToolButton* VLHistoryCommitListViewController::settingsButton()
{
    loadViewIfNeeded();
    return m_settingsButton;
}

QLabel* VLHistoryCommitListViewController::statusLabel()
{
    loadViewIfNeeded();
    return m_statusLabel;
}

void VLHistoryCommitListViewController::setRevisions(const QStringList& revisions)
{
    m_revisions = revisions;
    if (m_settingsMenuController)
        m_settingsMenuController->setRefs(m_revisions);
    updateRefControl();
    if (m_revisionsHandler)
        m_revisionsHandler();
}

VLRefControl* VLHistoryCommitListViewController::refControl()
{
    loadViewIfNeeded();
    return m_refControl;
}

QList<std::shared_ptr<VLGitRef>> VLHistoryCommitListViewController::shownRefs() const
{
    QList<std::shared_ptr<VLGitRef>> refs;
    for (const QString& revision : m_revisions)
        if (const std::shared_ptr<VLGitRef> ref = refForRevision(revision))
            refs.append(ref);
    if (m_revisions.size() == 2 && revisionTracks(m_revisions[0], m_revisions[1]) && refs.size() == 2)
        refs.removeLast();
    return refs;
}

void VLHistoryCommitListViewController::showRefs(const QStringList& revisions)
{
    if (revisions == m_revisions)
        return;
    setRevisions(revisions);
    reloadCommits();
}

void VLHistoryCommitListViewController::showRefSelector()
{
    VLHistoryRefSelectorPresenter::showRefSelector(
        {m_repository, m_refControl->refButton(), true, {}, [this](const std::shared_ptr<VLGitRef>& ref) {
             // A branch comes with the branch it tracks, so the list shows how the two part.
             QStringList revisions{ref->fullRefName()};
             if (const auto branch = std::dynamic_pointer_cast<VLGitBranch>(ref))
                 if (const std::shared_ptr<VLGitRef> tracked = branch->trackedRef())
                     revisions.append(tracked->fullRefName());
             showRefs(revisions);
         }});
}

void VLHistoryCommitListViewController::updateRefControl()
{
    if (!m_refControl)
        return;
    // The names of the shown refs; a shown branch with the branch it tracks reads as the pair.
    QStringList names;
    std::optional<QString> trackedName;
    for (const QString& revision : std::as_const(m_revisions)) {
        const std::shared_ptr<VLGitRef> ref = refForRevision(revision);
        const auto branch = std::dynamic_pointer_cast<VLGitBranch>(ref);
        names.append(branch && branch->isDetached() ? VLGitViewHelpers::displayTitleForBranch(*branch)
                     : ref                          ? ref->refName()
                                                    : revision);
    }
    if (m_revisions.size() == 2 && revisionTracks(m_revisions[0], m_revisions[1]))
        trackedName = names.takeLast();
    m_refControl->setRefName(m_revisions.isEmpty() ? tr("All Branches, Remotes, Tags")
                                                   : names.join(QStringLiteral(", ")));
    m_refControl->setRefMenu(m_refMenu);
    m_refControl->setRefToolTip(tr("Shown Refs"));
    m_refControl->setTrackingRefName(trackedName);
    m_refControl->setTrackingRefToolTip(tr("Tracked Branch"));
    m_refControl->update();
}

void VLHistoryCommitListViewController::viewSettingsDidChange(const VLHistoryViewSettings& viewSettings)
{
    if (viewSettings == m_viewSettings)
        return;
    m_viewSettings = viewSettings;
    if (!m_listView)
        return;
    m_model->setCellSize(VLHistoryCommitListCellView::sizeWithCommitViewSize(m_viewSettings.commitViewSize));
    m_listView->verticalHeader()->setDefaultSectionSize(VLHistoryCommitListCellView::height(
        m_model->cellSize(), VLViewStyles::styles<VLCommitHistoryViewStyles>()));
    reloadCommits();
}

void VLHistoryCommitListViewController::updateRowHeights(qsizetype first)
{
    QHeaderView* header = m_listView->verticalHeader();
    // The header keeps a section's size over a model reset; rows from `first` on may be commits now.
    m_headingRows.erase(std::remove_if(m_headingRows.begin(), m_headingRows.end(),
                                       [header, first](int row) {
                                           if (row < first)
                                               return false;
                                           if (row < header->count())
                                               header->resizeSection(row, header->defaultSectionSize());
                                           return true;
                                       }),
                        m_headingRows.end());
    const int groupHeight =
        VLHistoryCommitListGroupCellView::height(VLViewStyles::styles<VLCommitHistoryViewStyles>());
    const QList<VLHistoryDateGroupItem>& groups = m_model->rows().dateGroupItems;
    // The new headings are the last ones.
    for (qsizetype group = groups.size() - 1; group >= 0; --group) {
        const qsizetype row = groups[group].firstCommitIndex() + group;
        if (row < first)
            break;
        header->resizeSection(int(row), groupHeight);
        m_headingRows.append(int(row));
    }
}

VLHistoryItemLoadingConfiguration VLHistoryCommitListViewController::currentConfiguration() const
{
    VLHistoryItemLoadingConfiguration configuration;
    bool isSearching = false;
    bool searchesRevision = false;
    for (const VLSearchToken& token : searchTokens()) {
        const auto kind = searchKindOfFilter(token.filterName);
        if (!kind)
            continue;
        // A date token searches its day as converted, whatever the field shows.
        const QString text = token.representedObject.typeId() == QMetaType::QDateTime
                                 ? token.representedObject.toDateTime().toString(Qt::ISODate)
                                 : token.searchText;
        if (configuration.narrowBySearch(*kind, text)) {
            isSearching = true;
            searchesRevision = searchesRevision || *kind == SearchKind::Revision;
        }
    }
    if (const std::optional<QString> range = comparedRange(); range && !searchesRevision)
        configuration.revisions = {*range};
    else if (!m_revisions.isEmpty() && !searchesRevision) {
        configuration.revisions = m_revisions;
        configuration.shouldLoadTrackingInfo =
            m_revisions.size() == 2 && revisionTracks(m_revisions[0], m_revisions[1]);
    } else if (!m_revisions.isEmpty())
        configuration.baseRevisions = m_revisions;
    configuration.includeDetachedHead(m_repository);
    const VLHistoryViewSettings& settings = m_viewSettings;
    // A search's rows are no longer each other's parents: no graph, every parent followed; so
    // while branches are compared.
    const bool showsWholeGraph = !isSearching && !comparesBranches();
    configuration.drawsGraph = settings.showsGraph && showsWholeGraph;
    // The graph's lanes need every parent after its children, which the plain time order breaks
    // on skewed clocks.
    configuration.options.sortOptions =
        (settings.sortsByDate ? unsigned(VLGitLogSortByDate) : 0u) |
        (settings.sortsByTopoOrder || configuration.drawsGraph ? unsigned(VLGitLogSortTopological) : 0u);
    configuration.options.showsFirstParentOnly = settings.showsFirstParentOnly && showsWholeGraph;
    configuration.options.verifiesGPGSignatures =
        settings.verifiesGPGSignatures && VLHistoryViewSettingsMenuController::hasGPGProgram();
    configuration.groupingType = settings.groupingType;
    return configuration;
}

void VLHistoryCommitListViewController::reloadCommits()
{
    loadViewIfNeeded();
    // A shown ref deleted since (in a terminal, by a prune) leaves the list: without any left it
    // shows every branch, as the path then reads, rather than git's refusal of the gone name.
    QStringList revisions;
    for (const QString& revision : std::as_const(m_revisions)) {
        if (!revision.startsWith(QLatin1String("refs/")) || m_repository->refForFullRefName(revision))
            m_foundRevisions.insert(revision);
        else if (m_foundRevisions.contains(revision))
            continue;
        revisions.append(revision);
    }
    if (revisions != m_revisions)
        setRevisions(revisions);
    // This load is of the query as it stands, tokens typed included: a search still waiting for
    // the typing pause would only load it again, breaking off End on its way to the last commit.
    m_searchTimer->stop();
    // The base branch is settled first: a comparison lists what it lacks.
    updateBaseBranchHeader();
    const VLHistoryItemLoadingConfiguration configuration = currentConfiguration();
    // The rows shown stay as they are until the new ones show. Without earlier rows the loading row
    // shows from the start and the first page at once.
    const bool hasRows = m_itemController->rowCount() > 0;
    const bool isNewQuery = configuration.identifier() != m_itemController->configuration().identifier();
    const QStringList scope = shownScope();
    // A search cleared goes back to the refs it narrowed: a commit chosen in its results stays
    // chosen, where it was on screen, as in any reload of the same list.
    const bool clearsSearch = scope.size() == m_revisions.size() + 1 && m_shownScope.size() > scope.size() &&
                              m_shownScope.mid(0, scope.size()) == scope;
    if (hasRows && isNewQuery && scope != m_shownScope && !clearsSearch)
        m_scrollsToTopWhenShown = true;
    if (isNewQuery && m_listView)
        m_listView->stopGoingToEnd();
    m_shownScope = scope;
    // The walk's rows of the same query stay and settle in place when the sorted ones come.
    if (hasRows && (isNewQuery || !m_itemController->showsWalkRows()))
        m_model->holdRows();
    m_itemController->setConfiguration(configuration);
    m_itemController->reloadItems();
    if (hasRows && isNewQuery) {
        m_loadingDisplay.newQueryDidStartLoading(m_loadingDisplayClock.elapsed());
        updateLoadingDisplay();
    }
}

bool VLHistoryCommitListViewController::comparesBranches() const
{
    return m_viewSettings.comparesBranches && (m_revisions.size() == 1 || m_revisions.size() == 2);
}

std::optional<QString> VLHistoryCommitListViewController::comparedRange() const
{
    if (!comparesBranches() || !m_baseBranchHeader || !m_baseBranchHeader->baseBranch())
        return std::nullopt;
    // A branch, alone or with the branch it tracks, is compared with the base branch; two other
    // refs with each other.
    const bool comparesWithBase = m_revisions.size() == 1 || revisionTracks(m_revisions[0], m_revisions[1]);
    const QString start = comparesWithBase ? m_baseBranchHeader->baseBranch()->fullRefName() : m_revisions[1];
    return start + QStringLiteral("..") + m_revisions[0];
}

void VLHistoryCommitListViewController::updateBaseBranchHeader()
{
    if (!comparesBranches()) {
        // The list's layout holds the strip's view, so the controller would leave it there.
        if (m_baseBranchHeader)
            delete m_baseBranchHeader->view();
        m_baseBranchHeader.reset();
        return;
    }
    if (!m_baseBranchHeader) {
        m_baseBranchHeader =
            std::make_unique<VLHistoryCommitListBaseBranchHeaderViewController>(m_repository);
        m_baseBranchHeader->setBaseBranchDidChangeHandler([this] { reloadCommits(); });
        // Under the search field, over the rows.
        m_layout->insertWidget(1, m_baseBranchHeader->view());
    }
    m_baseBranchHeader->setShownRefs(m_revisions);
    m_baseBranchHeader->update();
}

void VLHistoryCommitListViewController::applySearch()
{
    if (m_filterContainer)
        m_filterContainer->hideView();
    reloadCommits();
}

QList<VLGitCommit> VLHistoryCommitListViewController::selectedCommits() const
{
    if (!m_listView)
        return {};
    return commitsAtRows(m_listView->selectionModel()->selectedRows());
}

QList<VLGitCommit> VLHistoryCommitListViewController::commitsAtRows(QModelIndexList rows) const
{
    // Selection order is the order of clicks; commands act in list order.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<VLGitCommit> commits;
    for (const QModelIndex& index : rows)
        if (m_model->rowKind(index.row()) == VLHistoryCommitListModel::RowKind::Commit)
            commits.append(m_model->commitItem(index.row()).commit());
    return commits;
}

bool VLHistoryCommitListViewController::selectCommitWithHash(const QString& commitHash)
{
    loadViewIfNeeded();
    const auto row = m_model->rowOfCommitHash(commitHash);
    if (!row)
        return false;
    const QModelIndex index = m_model->index(*row);
    // Through the selection model: the view's own setCurrentIndex reads the keys held at that
    // moment, and with Ctrl down (or still read as down after Ctrl+F) it would unselect the row.
    m_listView->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    m_listView->scrollTo(index);
    return true;
}

void VLHistoryCommitListViewController::revealCommitWithHash(const QString& commitHash)
{
    m_commitHashToReveal = commitHash;
    m_reloadsToRevealCommit = true;
    m_revealTakesFocus = true;
    continueRevealingCommit();
}

void VLHistoryCommitListViewController::continueRevealingCommit()
{
    // Rows held back are not the item controller's: the reveal goes on once they show.
    if (m_commitHashToReveal.isEmpty() || m_model->holdsRows())
        return;
    if (selectCommitWithHash(m_commitHashToReveal)) {
        if (m_revealTakesFocus)
            m_listView->setFocus();
        m_commitHashToReveal.clear();
    } else if (m_itemController->isLoading() ||
               (m_itemController->items().isEmpty() && !m_itemController->error())) {
        // More rows are on their way, or the first page has not come yet.
    } else if (m_itemController->hasAdditionalCommits()) {
        m_itemController->loadMoreItems();
    } else if (m_searchTimer->isActive()) {
        // The list is about to load another query, which may hold the commit.
    } else if (const QList<VLSearchToken> tokens = searchTokens(); !tokens.isEmpty()) {
        // The search hides the commit asked for: it ends, and the whole list shows it. The commit
        // chosen before would otherwise stay chosen, as if it were the one asked for.
        VLSearchManager::sharedManager().performTransaction({.remove = tokens},
                                                            m_searchScopeConfiguration->searchScope());
        searchTokensDidChange();
    } else if (m_reloadsToRevealCommit) {
        // The rows may be older than the commit (made while History was hidden, its reload not
        // yet come): they are read once more before the commit counts as outside this history.
        m_reloadsToRevealCommit = false;
        reloadCommits();
    } else {
        // Not in this history: nothing more to select, but a list left with no commit chosen
        // chooses its first.
        m_commitHashToReveal.clear();
        if (m_listView->selectionModel()->selectedRows().isEmpty())
            if (const std::optional<int> firstCommitRow = m_model->rowOfFirstCommit())
                m_listView->selectionModel()->setCurrentIndex(m_model->index(*firstCommitRow),
                                                              QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
    }
}

VLHistoryMenuGenerator& VLHistoryCommitListViewController::menuGenerator()
{
    if (!m_menuGenerator)
        m_menuGenerator = std::make_unique<VLHistoryMenuGenerator>(view(), this);
    return *m_menuGenerator;
}

bool VLHistoryCommitListViewController::showsHeadBranch() const
{
    const std::shared_ptr<VLGitBranch> head = m_repository->headBranch();
    if (!head || m_revisions.isEmpty() || m_revisions.size() > 2)
        return false;
    QString shown = m_revisions.first();
    if (m_revisions.size() == 2) {
        // Of a branch shown with the branch it tracks, the branch itself is the one looked at.
        if (revisionTracks(m_revisions[0], m_revisions[1]))
            shown = m_revisions[0];
        else if (revisionTracks(m_revisions[1], m_revisions[0]))
            shown = m_revisions[1];
        else
            return false;
    }
    return shown == head->fullRefName();
}

bool VLHistoryCommitListViewController::areHeadBranchCommits(const QList<VLGitCommit>& commits) const
{
    return showsHeadBranch() ||
           (!commits.isEmpty() && commitHashesReachedFromHeadBranch(commits).size() == commits.size());
}

QStringList VLHistoryCommitListViewController::headCommitHashesAmong(const QList<VLGitCommit>& commits) const
{
    QStringList hashes = headCommitHashes();
    for (const QString& hash : commitHashesReachedFromHeadBranch(commits))
        if (!hashes.contains(hash))
            hashes.append(hash);
    return hashes;
}

QSet<QString>
VLHistoryCommitListViewController::commitHashesReachedFromHeadBranch(const QList<VLGitCommit>& commits) const
{
    QSet<QString> found;
    const std::shared_ptr<VLGitBranch> head = m_repository ? m_repository->headBranch() : nullptr;
    // A detached HEAD has no branch of its own to rewrite or revert on.
    if (!head || head->isDetached() || head->commitHash().isEmpty())
        return found;
    QSet<QString> sought;
    for (const VLGitCommit& commit : commits)
        sought.insert(commit.commitHash());
    // Through the rows loaded, with no git run: a commit reached only past them counts as another's.
    QSet<QString> reached{head->commitHash()};
    QStringList pending{head->commitHash()};
    while (!pending.isEmpty() && found.size() < sought.size()) {
        const QString hash = pending.takeLast();
        if (sought.contains(hash))
            found.insert(hash);
        const std::optional<int> row = m_model->rowOfCommitHash(hash);
        if (!row)
            continue;
        for (const QString& parent : m_model->commitItem(*row).commit().parentCommitHashes()) {
            if (!reached.contains(parent)) {
                reached.insert(parent);
                pending.append(parent);
            }
        }
    }
    return found;
}

bool VLHistoryCommitListViewController::includesBehindCommit(const QList<VLGitCommit>& commits) const
{
    return std::any_of(commits.cbegin(), commits.cend(), [this](const VLGitCommit& commit) {
        const std::optional<int> row = m_model->rowOfCommitHash(commit.commitHash());
        return row && m_model->commitItem(*row).isBehind();
    });
}

QStringList VLHistoryCommitListViewController::headCommitHashes() const
{
    QStringList hashes;
    const auto head = m_repository ? m_repository->headBranch() : nullptr;
    if (head && !head->commitHash().isEmpty())
        hashes.append(head->commitHash());
    // A detached HEAD shows as its commit: there every row is one of HEAD's own ancestors, which a
    // cherry-pick would bring nothing of and stop on.
    const bool showsDetachedHead =
        head && head->isDetached() && m_revisions.size() == 1 &&
        (m_revisions.first() == head->commitHash() || m_revisions.first() == QLatin1String("HEAD"));
    // HEAD's row is among the first: the list stops at it.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->rowKind(row) != VLHistoryCommitListModel::RowKind::Commit)
            continue;
        const VLGitCommit& commit = m_model->commitItem(row).commit();
        if (showsDetachedHead) {
            if (!hashes.contains(commit.commitHash()))
                hashes.append(commit.commitHash());
            continue;
        }
        const QList<VLGitCommitRefDecorator> refs = commit.refs();
        if (std::any_of(refs.cbegin(), refs.cend(),
                        [](const VLGitCommitRefDecorator& ref) { return ref.isHEAD(); })) {
            if (!hashes.contains(commit.commitHash()))
                hashes.append(commit.commitHash());
            break;
        }
    }
    return hashes;
}

std::shared_ptr<VLGitRef> VLHistoryCommitListViewController::refForRevision(const QString& revision) const
{
    if (const std::shared_ptr<VLGitRef> ref = m_repository->refForFullRefName(revision))
        return ref;
    const std::shared_ptr<VLGitBranch> head = m_repository->headBranch();
    if (head && head->isDetached() && !revision.isEmpty() && head->commitHash() == revision)
        return head;
    return nullptr;
}

bool VLHistoryCommitListViewController::revisionTracks(const QString& tracking, const QString& tracked) const
{
    const auto branch = std::dynamic_pointer_cast<VLGitBranch>(m_repository->refForFullRefName(tracking));
    const std::shared_ptr<VLGitRef> trackedRef = branch ? branch->trackedRef() : nullptr;
    return trackedRef && trackedRef->fullRefName() == tracked;
}

void VLHistoryCommitListViewController::showContextMenu(const QPoint& position)
{
    const QModelIndex clicked = m_listView->indexAt(position);
    if (!clicked.isValid() || m_model->rowKind(clicked.row()) != VLHistoryCommitListModel::RowKind::Commit)
        return;
    // A click outside the selection acts on the clicked commit alone, and leaves the selection
    // and the shown commit as they are.
    const QModelIndexList rows = m_listView->selectionModel()->isSelected(clicked)
                                     ? m_listView->selectionModel()->selectedRows()
                                     : QModelIndexList{clicked};
    VLHistoryMenuGenerator& generator = menuGenerator();
    const QList<VLGitCommit> commits = commitsAtRows(rows);
    generator.setCommits(commits);
    // Read at each opening: HEAD may have moved to another branch since the list loaded.
    generator.setHead(areHeadBranchCommits(commits));
    QStringList behindCommitHashes;
    for (const QModelIndex& index : rows) {
        if (m_model->rowKind(index.row()) == VLHistoryCommitListModel::RowKind::Commit &&
            m_model->commitItem(index.row()).isBehind())
            behindCommitHashes.append(m_model->commitItem(index.row()).commit().commitHash());
    }
    generator.setBehindCommitHashes(behindCommitHashes);
    generator.setHeadCommitHashes(headCommitHashesAmong(commits));
    generator.update();
    generator.validateMenuItems();
    generator.showAlternates(QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier);
    generator.menu()->popup(m_listView->viewport()->mapToGlobal(position));
}

void VLHistoryCommitListViewController::copyRevisionsToClipboard(QObject* sender)
{
    QList<VLGitCommit> commits = commitsOfSender(sender);
    if (commits.isEmpty())
        commits = selectedCommits();
    QStringList hashes;
    for (const VLGitCommit& commit : commits)
        hashes.append(commit.commitHash());
    auto data = std::make_unique<QMimeData>();
    data->setText(hashes.join(QLatin1Char('\n')));
    KDPasteboard::writeToGeneralPasteboard(std::move(data));
}

void VLHistoryCommitListViewController::copyCommitInfoToClipboard(QObject* sender)
{
    QList<VLGitCommit> commits = commitsOfSender(sender);
    if (commits.isEmpty())
        commits = selectedCommits();
    // One line a commit, to paste into a message or a chat: its short hash and its subject, the
    // hash alone for a commit without a message.
    QStringList lines;
    for (const VLGitCommit& commit : commits)
        lines.append(commit.subject().isEmpty()
                         ? commit.shortCommitHash()
                         : commit.shortCommitHash() + QLatin1Char(' ') + commit.subject());
    auto data = std::make_unique<QMimeData>();
    data->setText(lines.join(QLatin1Char('\n')));
    KDPasteboard::writeToGeneralPasteboard(std::move(data));
}

void VLHistoryCommitListViewController::selectionDidChange()
{
    if (m_isReloading)
        return;
    m_hasChosenFirstCommitItself = false;
    const QList<VLGitCommit> commits = selectedCommits();
    m_selectedHashes.clear();
    for (const VLGitCommit& commit : commits)
        m_selectedHashes.append(commit.commitHash());
    if (m_selectionHandler)
        m_selectionHandler(commits);
}

void VLHistoryCommitListViewController::reselectSelectedCommits()
{
    QItemSelection selection;
    for (const QString& hash : std::as_const(m_selectedHashes))
        if (const auto row = m_model->rowOfCommitHash(hash))
            selection.select(m_model->index(*row), m_model->index(*row));
    const std::optional<int> firstCommitRow = m_model->rowOfFirstCommit();
    // The same refs listed anew (another view setting) bring a chosen commit pages after the first:
    // it is revealed when it comes, and gives way to the first commit only if it never does.
    if (selection.isEmpty() && !m_selectedHashes.isEmpty() && !m_scrollsToTopWhenShown &&
        !m_model->holdsRows() &&
        (m_itemController->isLoading() || m_itemController->hasAdditionalCommits())) {
        if (m_commitHashToReveal.isEmpty()) {
            m_commitHashToReveal = m_selectedHashes.first();
            m_revealTakesFocus = false;
        }
        m_isReloading = false;
        return;
    }
    // Another list starts at its top: a commit kept chosen further down would show in the detail
    // out of sight.
    const bool choosesFirstCommit = (selection.isEmpty() || m_scrollsToTopWhenShown) && firstCommitRow;
    m_isReloading = true;
    if (choosesFirstCommit) {
        // The keys move on from it, as from a row clicked.
        m_listView->selectionModel()->setCurrentIndex(m_model->index(*firstCommitRow),
                                                      QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
        m_currentCommitHash = m_model->commitItem(*firstCommitRow).commit().commitHash();
    } else {
        m_listView->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
        // The keys go on from the commit they were on, else from the first one chosen; the rows
        // stay where the scroll anchor puts them.
        std::optional<int> currentRow = m_model->rowOfCommitHash(m_currentCommitHash);
        if (!currentRow && !selection.isEmpty())
            currentRow = selection.first().top();
        if (currentRow) {
            const bool autoScrolls = m_listView->hasAutoScroll();
            m_listView->setAutoScroll(false);
            m_listView->selectionModel()->setCurrentIndex(m_model->index(*currentRow),
                                                          QItemSelectionModel::NoUpdate);
            m_listView->setAutoScroll(autoScrolls);
            m_currentCommitHash = m_model->commitItem(*currentRow).commit().commitHash();
        }
    }
    m_isReloading = false;
    // A lone loading row stands for the commits on their way: the ones chosen stay chosen, and
    // the detail keeps showing them.
    if (!firstCommitRow && m_model->holdsRows())
        return;
    selectionDidChange();
    m_hasChosenFirstCommitItself = choosesFirstCommit;
}

void VLHistoryCommitListViewController::rememberScrollAnchor()
{
    // A loading row in place of the rows keeps the anchor of the rows it replaced.
    if (!m_model->rowOfFirstCommit())
        return;
    m_scrollAnchor.reset();
    const QScrollBar* scrollBar = m_listView->verticalScrollBar();
    const bool isAtTop = scrollBar->value() == scrollBar->minimum();
    const int top = std::max(m_listView->rowAt(0), 0);
    const int bottom = m_listView->rowAt(m_listView->viewport()->height() - 1);
    for (const QModelIndex& index : m_listView->selectionModel()->selectedRows())
        if (index.row() >= top && (bottom < 0 || index.row() <= bottom) &&
            m_model->rowKind(index.row()) == VLHistoryCommitListModel::RowKind::Commit) {
            m_scrollAnchor = ScrollAnchor{m_model->commitItem(index.row()).commit().commitHash(),
                                          m_listView->rowViewportPosition(index.row()), isAtTop};
            return;
        }
    for (int row = top; row < m_model->rowCount() && (bottom < 0 || row <= bottom); ++row)
        if (m_model->rowKind(row) == VLHistoryCommitListModel::RowKind::Commit) {
            m_scrollAnchor = ScrollAnchor{m_model->commitItem(row).commit().commitHash(),
                                          m_listView->rowViewportPosition(row), isAtTop};
            return;
        }
}

void VLHistoryCommitListViewController::restoreScrollAnchor()
{
    const std::optional<ScrollAnchor> anchor = std::exchange(m_scrollAnchor, std::nullopt);
    if (std::exchange(m_scrollsToTopWhenShown, false)) {
        m_listView->scrollToTop();
        return;
    }
    if (!anchor)
        return;
    const std::optional<int> row = m_model->rowOfCommitHash(anchor->commitHash);
    // A commit made elsewhere shows on top, unless the commit kept in place would leave the screen.
    if (anchor->wasAtTop && (!row || m_listView->isRowInViewWhenScrolledToTop(*row))) {
        m_listView->scrollToTop();
        return;
    }
    if (row)
        m_listView->scrollRowToViewportY(*row, anchor->y);
    else if (const QModelIndexList selected = m_listView->selectionModel()->selectedRows(); !selected.isEmpty())
        m_listView->scrollTo(selected.first());
    else
        m_listView->scrollToTop();
}

QStringList VLHistoryCommitListViewController::shownScope() const
{
    QStringList scope = m_revisions;
    // Apart from the refs, which no token text can be taken for.
    scope.append(QString());
    // A token left blank (its text deleted in the field) narrows nothing.
    for (const VLSearchToken& token : searchTokens())
        if (!token.searchText.trimmed().isEmpty())
            scope.append(token.filterName + QLatin1Char('\n') + token.searchText);
    return scope;
}

void VLHistoryCommitListViewController::updateStatus()
{
    if (!m_statusLabel)
        return;
    if (const ErrorPtr& error = m_itemController->error()) {
        // The reason names what failed ("The revision “x” is unknown."); the kind alone does not.
        const QString reason = error->localizedFailureReason();
        m_statusLabel->setText(reason.isEmpty() ? error->localizedDescription() : reason);
        m_statusLabel->setToolTip(error->localizedDescription());
        return;
    }
    m_statusLabel->setToolTip({});
    m_statusLabel->setText(m_itemController->commitCountText());
}

void VLHistoryCommitListViewController::historyItemControllerWillReloadItems(VLHistoryItemController&)
{
    m_model->holdRows();
}

void VLHistoryCommitListViewController::historyItemControllerDidReloadItems(VLHistoryItemController&)
{
    m_model->holdRows();
    m_loadingDisplay.itemsDidArrive(m_loadingDisplayClock.elapsed(), !searchTokens().isEmpty());
    updateLoadingDisplay();
}

void VLHistoryCommitListViewController::updateLoadingDisplay()
{
    const VLHistoryLoadingDisplay::Shown shown = m_loadingDisplay.shown();
    if (shown == VLHistoryLoadingDisplay::Shown::LoadingRow && !m_showsLoadingRow) {
        m_showsLoadingRow = true;
        m_model->showLoadingRow();
        updateRowHeights(0);
    } else if (shown == VLHistoryLoadingDisplay::Shown::Items && m_model->holdsRows()) {
        m_showsLoadingRow = false;
        m_model->showItems();
        updateRowHeights(0);
        restoreScrollAnchor();
        m_dayItemController->reload();
        // The rows stand for the tokens now: their bars may show.
        if (m_filterContainer && !m_searchTimer->isActive())
            m_filterContainer->showView();
        continueRevealingCommit();
    }
    if (const std::optional<qint64> deadline = m_loadingDisplay.deadline())
        m_loadingDisplayTimer->start(int(std::max<qint64>(*deadline - m_loadingDisplayClock.elapsed(), 0)));
    else
        m_loadingDisplayTimer->stop();
}

void VLHistoryCommitListViewController::filterContainerViewControllerDidUpdate()
{
    searchTokensDidChange();
}

void VLHistoryCommitListViewController::historyItemControllerDidInsertItems(
    VLHistoryItemController& controller, qsizetype first, qsizetype count)
{
    // Held rows take the appended ones when they are let go.
    if (m_model->holdsRows())
        return;
    m_model->historyItemControllerDidInsertItems(controller, first, count);
    updateRowHeights(first);
    m_dayItemController->reloadAppendedItems();
}

void VLHistoryCommitListViewController::historyItemControllerDidSettleItems(VLHistoryItemController& controller,
                                                                           qsizetype first, qsizetype oldRowCount)
{
    if (m_model->holdsRows())
        return historyItemControllerDidReloadItems(controller);
    const std::optional<ScrollAnchor> chosen = chosenCommitInSight();
    m_model->historyItemControllerDidSettleItems(controller, first, oldRowCount);
    updateRowHeights(first);
    m_dayItemController->reload();
    if (m_hasChosenFirstCommitItself) {
        // Nobody chose the walk's first commit: the sorted first one takes its place, where the
        // rows are (a branch merged in the second of its last commit is first in git's own walk).
        m_selectedHashes.clear();
        const bool autoScrolls = m_listView->hasAutoScroll();
        m_listView->setAutoScroll(false);
        reselectSelectedCommits();
        m_listView->setAutoScroll(autoScrolls);
        return;
    }
    // The rows from the first that differs hold other commits now; the selection stays on its own.
    QStringList shownHashes;
    for (const VLGitCommit& commit : selectedCommits())
        shownHashes.append(commit.commitHash());
    if (shownHashes != m_selectedHashes)
        reselectSelectedCommits();
    else if (!shownHashes.isEmpty())
        // The same commits may have come back with other refs: the detail follows.
        selectionDidChange();
    // The sorted rows may move the commit the user is looking at: it stays where it was on screen.
    if (chosen)
        if (const std::optional<int> row = m_model->rowOfCommitHash(chosen->commitHash))
            m_listView->scrollRowToViewportY(*row, chosen->y);
}

std::optional<VLHistoryCommitListViewController::ScrollAnchor>
VLHistoryCommitListViewController::chosenCommitInSight() const
{
    // Read before the view hears of new rows: the selection and the rows' places are still the
    // ones on screen, and the first row chosen is the first commit chosen.
    const QModelIndexList rows = m_listView->selectionModel()->selectedRows();
    if (rows.isEmpty() || m_selectedHashes.isEmpty())
        return std::nullopt;
    const int row =
        std::min_element(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) {
            return a.row() < b.row();
        })->row();
    const int y = m_listView->rowViewportPosition(row);
    if (y < 0 || y >= m_listView->viewport()->height())
        return std::nullopt;
    return ScrollAnchor{m_selectedHashes.first(), y};
}

void VLHistoryCommitListViewController::historyItemControllerDidChangeLoadingState(
    VLHistoryItemController& controller)
{
    m_model->historyItemControllerDidChangeLoadingState(controller);
    updateStatus();
    continueRevealingCommit();
}

void VLHistoryCommitListViewController::historyItemControllerDidCountCommits(VLHistoryItemController&)
{
    updateStatus();
    if (m_commitCountHandler)
        m_commitCountHandler();
}

bool VLHistoryCommitListViewController::dropCommits(const QStringList& commitHashes, int row,
                                                    const QModelIndex& parent, bool perform)
{
    // Only the checked-out branch's own commits are rewritten, and only from this list.
    if (!showsHeadBranch())
        return false;
    QList<qsizetype> draggedRows;
    for (const QString& hash : commitHashes) {
        const std::optional<int> draggedRow = m_model->rowOfCommitHash(hash);
        if (!draggedRow)
            return false;
        draggedRows.append(*draggedRow);
    }
    VLHistoryCommitListDraggingValidator validator;
    validator.setRows({m_model->rowCount(), [this](qsizetype listRow) {
                           return m_model->rowKind(int(listRow)) == VLHistoryCommitListModel::RowKind::Commit;
                       }});
    QString command;
    QString target;
    if (parent.isValid()) {
        if (!validator.validateDragItemsOnItem(draggedRows, parent.row()))
            return false;
        const bool fixesUp = QGuiApplication::keyboardModifiers() & Qt::AltModifier;
        command = fixesUp ? QStringLiteral("fixupRevisions:") : QStringLiteral("squashRevisions:");
        target = m_model->commitItem(parent.row()).commit().commitHash();
    } else {
        const int aboveRow = row < 0 ? m_model->rowCount() : row;
        const auto dropTarget = validator.targetCommitForDropAboveRow(aboveRow);
        if (!dropTarget || !validator.validateDragItemsAboveItem(draggedRows, aboveRow))
            return false;
        command = dropTarget->needsDropBelow ? QStringLiteral("moveRevisionsBelow:")
                                             : QStringLiteral("moveRevisionsAbove:");
        target = m_model->commitItem(int(dropTarget->commitRow)).commit().commitHash();
    }
    if (!perform)
        return true;
    // The window's command gets the dragged commits with the target last, as a menu item carries them.
    QAction sender;
    sender.setObjectName(command);
    sender.setData(QStringList(commitHashes) << target);
    KDResponderChain::sendAction(command, &sender, view());
    return true;
}

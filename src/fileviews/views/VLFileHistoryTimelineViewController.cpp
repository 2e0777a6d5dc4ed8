#include "VLFileHistoryTimelineViewController.h"

#include "Error.h"
#include "MainQueue.h"
#include "VLDiffRepositoryCommands.h"
#include "VLFileHistoryMenuGenerator.h"
#include "VLFileHistoryTimelineCommitCellView.h"
#include "VLFileHistoryTimelineGroupCellView.h"
#include "VLFileHistoryTimelineItemDelegate.h"
#include "VLFileSelectorViewController.h"
#include "VLFileViewMessage.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLGitViewHelpers.h"
#include "VLHistoryItemController.h"
#include "VLMenuItem.h"
#include "VLRepositoryUIController.h"
#include "VLSingleLineText.h"
#include "VLUserDefaultsKeyObserver.h"
#include "ZODivHash.h"

#include <QAction>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const int CommitIndexRole = Qt::UserRole + 1;
using CommitCell = VLFileHistoryTimelineCommitCellView;
const char SearchKey[] = "search";
const char FileRevisionKey[] = "fileRevision";

} // namespace

VLFileHistoryTimelineViewController::VLFileHistoryTimelineViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
{
    // The file at a listed commit against that commit's first parent.
    registerAction(QStringLiteral("compareFilesToPreviousRevision:"), [this](QObject* sender) {
        const VLMenuItem::Payload payload = VLMenuItem::payloadValue(qobject_cast<QAction*>(sender));
        const QString parent = parentRevisionOfCommit(payload.revision);
        if (repository() && !parent.isEmpty() && !payload.filePaths.isEmpty())
            VLDiffRepositoryCommands::forRepository(repository())
                .compareFileWithParent(payload.revision, parent, payload.filePaths.first());
    });
}

QString VLFileHistoryTimelineViewController::parentRevisionOfCommit(const QString& commitHash) const
{
    if (m_itemController && !commitHash.isEmpty())
        for (const auto& item : m_itemController->items())
            if (item.commit().commitHash() == commitHash)
                return item.commit().parentCommitHashes().value(0);
    return {};
}

bool VLFileHistoryTimelineViewController::validateUserInterfaceItem(QAction* item)
{
    if (item->objectName() == QLatin1String("compareFilesToPreviousRevision:"))
        return !parentRevisionOfCommit(VLMenuItem::payloadValue(item).revision).isEmpty();
    return VLAbstractRepositoryViewController::validateUserInterfaceItem(item);
}

VLFileHistoryTimelineViewController::~VLFileHistoryTimelineViewController()
{
    if (m_itemController)
        m_itemController->setDelegate(nullptr);
}

void VLFileHistoryTimelineViewController::setSearch(SearchFilter filter, const QString& text)
{
    m_searchFilter = filter;
    m_searchText = text.trimmed();
    update();
}

QString VLFileHistoryTimelineViewController::statusText() const
{
    return m_statusLabel ? m_statusLabel->text() : QString();
}

std::optional<VLGitCommit> VLFileHistoryTimelineViewController::selectedCommit() const
{
    if (!m_timelineView)
        return std::nullopt;
    const QTreeWidgetItem* item = m_timelineView->currentItem();
    return item && item->isSelected() ? commitOfItem(item) : std::nullopt;
}

std::optional<VLGitCommit> VLFileHistoryTimelineViewController::commitOfItem(const QTreeWidgetItem* item) const
{
    if (!item || !m_itemController || !item->data(0, CommitIndexRole).isValid())
        return std::nullopt;
    const qsizetype index = item->data(0, CommitIndexRole).toLongLong();
    if (index < 0 || index >= m_itemController->items().size())
        return std::nullopt;
    return m_itemController->items()[index].commit();
}

bool VLFileHistoryTimelineViewController::selectCommitWithHash(const QString& commitHash)
{
    if (!m_timelineView)
        return false;
    for (int row = 0; row < m_timelineView->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = m_timelineView->topLevelItem(row);
        if (item->data(0, CommitCell::CommitHashRole).toString() == commitHash) {
            m_timelineView->setCurrentItem(item);
            return true;
        }
    }
    return false;
}

void VLFileHistoryTimelineViewController::loadMoreCommits()
{
    if (m_itemController && m_itemController->hasAdditionalCommits() && !m_itemController->isLoading())
        m_itemController->loadMoreItems();
}

VLFileSelectorViewController& VLFileHistoryTimelineViewController::fileSelectorViewController()
{
    if (!m_fileSelectorViewController) {
        m_fileSelectorViewController = std::make_unique<VLFileSelectorViewController>();
        m_fileSelectorViewController->setDelegate(this);
    }
    return *m_fileSelectorViewController;
}

void VLFileHistoryTimelineViewController::reloadCommits()
{
    if (m_itemController && m_showsCurrentQuery && !m_filePath.isEmpty())
        m_itemController->reloadItems();
}

void VLFileHistoryTimelineViewController::showFileSelector()
{
    if (!repository() || !isViewLoaded())
        return;
    VLFileSelectorViewController& selector = fileSelectorViewController();
    selector.setRepository(repository());
    selector.setSelectedFilePath(m_filePath);
    selector.showSelectorForView(m_fileSelectorButton);
}

void VLFileHistoryTimelineViewController::fileSelectorDidSelectFile(const QString& filePath)
{
    if (!repository())
        return;
    // The selector lists HEAD's files, so their history starts there.
    if (const QString& head = fileSelectorViewController().commitHash(); !head.isEmpty())
        VLRepositoryUIController::sharedControllerForRepository(repository())
            ->showFileHistoryForFilePath(filePath, head);
}

VLFileHistoryMenuGenerator& VLFileHistoryTimelineViewController::menuGenerator()
{
    if (!m_menuGenerator) {
        m_menuGenerator = std::make_unique<VLFileHistoryMenuGenerator>(view());
        m_menuGenerator->setShowCommitHandler([this](const QString& revision) {
            if (repository())
                VLRepositoryUIController::sharedControllerForRepository(repository())
                    ->showCommitForRevision(revision);
        });
    }
    return *m_menuGenerator;
}

bool VLFileHistoryTimelineViewController::prepareMenuForSelectedCommit()
{
    const std::optional<VLGitCommit> commit = selectedCommit();
    if (!commit)
        return false;
    prepareMenuForCommit(*commit, m_fileRevision);
    return true;
}

void VLFileHistoryTimelineViewController::prepareMenuForCommit(const VLGitCommit& commit,
                                                               const std::optional<QString>& fileRevision)
{
    VLFileHistoryMenuGenerator& generator = menuGenerator();
    generator.setFilePath(m_filePath);
    generator.setRevision(commit.commitHash());
    generator.setFileRevision(fileRevision.value_or(QString()));
    generator.setIsFileRevisionKnown(fileRevision.has_value());
    generator.setParentRevision(commit.parentCommitHashes().value(0));
    generator.update();
    generator.validateMenuItems();
}

void VLFileHistoryTimelineViewController::showContextMenu(const QPoint& position)
{
    // The clicked commit, which need not be the selected one.
    const std::optional<VLGitCommit> commit =
        commitOfItem(m_timelineView->itemFromIndex(m_timelineView->clickedIndex()));
    if (!commit)
        return;
    QMenu menu(m_timelineView);
    // A title cut short shows whole in its tool tip.
    menu.setToolTipsVisible(true);
    // Only the selected commit's deletion of the file is known; another's is looked up while its
    // menu is open, and its items follow.
    const bool isSelected = commit->commitHash() == m_selectedCommitHash;
    prepareMenuForCommit(*commit, isSelected ? std::optional(m_fileRevision) : std::nullopt);
    menu.addActions(menuGenerator().menuItems());
    if (!isSelected)
        lookUpFileRevisionOfCommit(
            *commit, [this, commit = *commit, menu = QPointer(&menu)](const QString& fileRevision) {
                if (!menu)
                    return;
                menu->clear();
                prepareMenuForCommit(commit, fileRevision);
                menu->addActions(menuGenerator().menuItems());
            });
    menu.exec(m_timelineView->viewport()->mapToGlobal(position));
}

QWidget* VLFileHistoryTimelineViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_fileSelectorButton = new QToolButton(view);
    m_fileSelectorButton->setObjectName(QStringLiteral("fileSelectorButton"));
    m_fileSelectorButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_fileSelectorButton->setAutoRaise(true);
    m_fileSelectorButton->setToolTip(tr("Show the history of another file"));
    connect(m_fileSelectorButton, &QToolButton::clicked, this, [this] { showFileSelector(); });
    layout->addWidget(m_fileSelectorButton, 0, Qt::AlignLeft);
    m_timelineView = new KDItemViewActions<QTreeWidget>(view);
    m_timelineView->setObjectName(QStringLiteral("fileHistoryTimeline"));
    m_timelineView->setRootIsDecorated(false);
    m_timelineView->setHeaderHidden(true);
    m_timelineView->setColumnCount(1);
    m_timelineView->setItemDelegate(new VLFileHistoryTimelineItemDelegate(m_timelineView));
    m_timelineView->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_timelineView, &QTreeWidget::itemSelectionChanged, this, [this] { selectionDidChange(); });
    // The next page loads as the end comes into sight.
    connect(m_timelineView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value >= m_timelineView->verticalScrollBar()->maximum() - 2)
            loadMoreCommits();
    });
    m_timelineView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_timelineView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { showContextMenu(position); });
    layout->addWidget(m_timelineView, 1);
    m_statusLabel = new QLabel(view);
    m_statusLabel->setObjectName(QStringLiteral("fileHistoryStatus"));
    // git's words name the file, and a name with markup reads as it is called.
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setContentsMargins(8, 3, 8, 3);
    m_statusLabel->setWordWrap(true);
    layout->addWidget(m_statusLabel);
    // Commit rows write their dates in the style chosen in the preferences.
    userDefaultsObserver().setKeys({QString::fromLatin1(VLUserDefaultsDateFormat)});
    userDefaultsObserver().startObserving();
    return view;
}

void VLFileHistoryTimelineViewController::userDefaultsDidChangeKey(const QString& key, const QVariantMap&)
{
    if (key == QLatin1String(VLUserDefaultsDateFormat))
        rebuildRows();
}

void VLFileHistoryTimelineViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    update();
}

void VLFileHistoryTimelineViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(FileRevisionKey), QStringList{m_revision, m_filePath});
    viewState().setObject(QString::fromLatin1(SearchKey),
                          QStringList{QString::number(int(m_searchFilter)), m_searchText});
}

void VLFileHistoryTimelineViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    VLStateManager& state = viewState();
    // A long name is cut in its middle: the button as wide as a 200-letter name widened the window
    // past the screen.
    const QFontMetrics metrics = m_fileSelectorButton->fontMetrics();
    m_fileSelectorButton->setText(
        m_filePath.isEmpty()
            ? tr("Choose a File…")
            : tr("%1 ▾").arg(metrics.elidedText(VLSingleLineText::fromText(QFileInfo(m_filePath).fileName()),
                                                 Qt::ElideMiddle, metrics.averageCharWidth() * 48)));
    m_fileSelectorButton->setEnabled(repository() != nullptr);
    if (state.hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey))) {
        if (m_itemController)
            m_itemController->setDelegate(nullptr);
        m_itemController.reset();
        if (repository()) {
            m_itemController = std::make_unique<VLHistoryItemController>(repository());
            m_itemController->setPageSize(PageSize);
            m_itemController->setLoadsAhead(true);
            m_itemController->setDelegate(this);
        }
    }
    if (state.hasChangedValuesForKeys({QString::fromLatin1(VLViewStateRepositoryKey),
                                       QString::fromLatin1(FileRevisionKey), QString::fromLatin1(SearchKey)}))
        reloadConfiguration();
}

void VLFileHistoryTimelineViewController::reloadConfiguration()
{
    if (!m_itemController || m_filePath.isEmpty()) {
        m_timelineView->clear();
        updateStatus();
        return;
    }
    using Kind = VLHistoryItemLoadingConfiguration::SearchKind;
    VLHistoryItemLoadingConfiguration configuration;
    switch (m_searchFilter) {
    case SearchFilter::Message:
        configuration =
            VLHistoryItemLoadingConfiguration::configurationWithSearch(Kind::Message, m_searchText);
        break;
    case SearchFilter::Author:
        configuration =
            VLHistoryItemLoadingConfiguration::configurationWithSearch(Kind::Author, m_searchText);
        break;
    case SearchFilter::Committer:
        configuration =
            VLHistoryItemLoadingConfiguration::configurationWithSearch(Kind::Committer, m_searchText);
        break;
    case SearchFilter::CommitHash:
        break;
    }
    // The file's commits on every ref, whatever the opening revision.
    configuration.includeDetachedHead(repository());
    if (m_searchFilter == SearchFilter::CommitHash && !m_searchText.isEmpty()) {
        // That commit alone, when it changed the file: its parents' history is excluded. Anything
        // but a hash would name a ref or a range, so it lists nothing. The digits are looked up
        // as a hash: git would read a ref of that name first, and fail on a hash no commit has.
        const bool isHash = ZODivIsHashPrefix(m_searchText);
        configuration.revisions =
            isHash ? QStringList{m_searchText, QLatin1Char('^') + m_searchText + QStringLiteral("^@")}
                   : QStringList{};
        configuration.searchedHashPrefix = isHash ? m_searchText : QString();
    }
    configuration.filePaths = {m_filePath};
    // git's own newest-first order streams from the first commit it finds; the history list's
    // date order would make git read the whole history before the first row where no commit-graph
    // file gives it generation numbers.
    configuration.options.sortOptions = VLGitLogSortByDate;
    // The rows draw no lanes, so none is laid out: with a path filter git lists the commits' own
    // parents, which are rarely listed, and the lanes waiting for them would grow with every row.
    configuration.drawsGraph = false;
    // The timeline of a searched list would join commits that are no parents of each other.
    m_drawsTimeline = m_searchText.isEmpty();
    configuration.countsCommits = true;
    configuration.groupingType = 3;
    if (configuration.revisions.isEmpty()) {
        m_timelineView->clear();
        addRows({emptyRowItem()});
        m_statusLabel->setText(tr("No commit has that hash."));
        return;
    }
    // Rows of another file, revision or search must not stand under this one's status.
    m_timelineView->clear();
    if (m_preselectedRevision != m_revision)
        m_selectedCommitHash.clear();
    if (m_preselectedRevision != m_revision || m_preselectedFilePath != m_filePath)
        findPreselectedCommit();
    m_showsCurrentQuery = false;
    m_itemController->setConfiguration(configuration);
    m_itemController->reloadItems();
    updateStatus();
}

void VLFileHistoryTimelineViewController::historyItemControllerDidReloadItems(VLHistoryItemController&)
{
    rebuildRows();
}

void VLFileHistoryTimelineViewController::historyItemControllerDidInsertItems(VLHistoryItemController&,
                                                                              qsizetype first, qsizetype)
{
    // A page after the rows shown only adds its own: the rows above, the selection and the
    // scrolling stay as they are. The commit that was last is no longer: its line goes on.
    if (!m_timelineView || !m_showsCurrentQuery || m_timelineView->topLevelItemCount() != first)
        return rebuildRows();
    for (int row = m_timelineView->topLevelItemCount() - 1; row >= 0; --row)
        if (QTreeWidgetItem* item = m_timelineView->topLevelItem(row); item->flags() & Qt::ItemIsSelectable) {
            item->setData(0, CommitCell::DrawsLowerLineRole, true);
            break;
        }
    addRows(rowItems(first));
    updateStatus();
}

void VLFileHistoryTimelineViewController::historyItemControllerDidChangeLoadingState(VLHistoryItemController&)
{
    updateStatus();
}

void VLFileHistoryTimelineViewController::historyItemControllerDidCountCommits(VLHistoryItemController&)
{
    updateStatus();
}

void VLFileHistoryTimelineViewController::rebuildRows()
{
    if (!m_timelineView || !m_itemController)
        return;
    // A failed first load keeps the rows of the query before, which are not this one's.
    if (m_itemController->error() && !m_showsCurrentQuery)
        return updateStatus();
    m_showsCurrentQuery = true;
    const int scrollValue = m_timelineView->verticalScrollBar()->value();
    m_isRebuilding = true;
    m_timelineView->clear();
    const QList<QTreeWidgetItem*> rows = rowItems(0);
    addRows(rows);
    // The commit the view was opened at, until the user selects another.
    const QString& wanted = m_selectedCommitHash.isEmpty() ? m_preselectedCommitHash : m_selectedCommitHash;
    QTreeWidgetItem* selected = nullptr;
    for (QTreeWidgetItem* item : rows) {
        if (!wanted.isEmpty() && item->data(0, CommitCell::CommitHashRole).toString() == wanted) {
            selected = item;
            break;
        }
    }
    // The selection stays on its commit; a list without it selects the newest, once git has named
    // the file's commit at the opening revision.
    if (!selected && !(m_selectedCommitHash.isEmpty() && m_isFindingPreselectedCommit)) {
        for (QTreeWidgetItem* item : rows) {
            if (item->flags() & Qt::ItemIsSelectable) {
                selected = item;
                break;
            }
        }
    }
    if (selected)
        m_timelineView->setCurrentItem(selected);
    m_timelineView->verticalScrollBar()->setValue(scrollValue);
    m_isRebuilding = false;
    selectionDidChange();
    updateStatus();
}

QTreeWidgetItem* VLFileHistoryTimelineViewController::emptyRowItem() const
{
    auto* item = new QTreeWidgetItem;
    // The search stays from the file shown before and has no bar of its own here: the row names it,
    // or a file with commits would read as one without any.
    item->setText(0, m_searchText.isEmpty()
                         ? tr("No Commits")
                         : tr("No Commits Match “%1”").arg(VLSingleLineText::fromText(m_searchText)));
    item->setData(0, VLFileHistoryTimelineItemDelegate::IsEmptyRole, true);
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

QList<QTreeWidgetItem*> VLFileHistoryTimelineViewController::rowItems(qsizetype first) const
{
    QList<QTreeWidgetItem*> rows;
    // A query that found nothing says so in the list, as the history list does.
    if (first == 0 && m_itemController->items().isEmpty() && !m_itemController->isLoading() &&
        !m_itemController->error())
        return {emptyRowItem()};
    rows.reserve(m_itemController->rowCount() - first);
    const QList<VLHistoryCommitItem>& items = m_itemController->items();
    for (qsizetype row = first; row < m_itemController->rowCount(); ++row) {
        auto* item = new QTreeWidgetItem;
        if (const VLHistoryDateGroupItem* group = m_itemController->dateGroupItemAtRow(row)) {
            item->setText(0, group->title());
            item->setData(0, VLFileHistoryTimelineItemDelegate::IsGroupRole, true);
            item->setData(0, VLFileHistoryTimelineGroupCellView::DrawsTimelineRole,
                          m_drawsTimeline && group->groupNumber() != 0);
            // Not enabled either: a click on an enabled row that cannot be selected cleared the
            // selection, and the detail with it; the arrow keys pass over it as they did.
            item->setFlags(Qt::NoItemFlags);
            rows.append(item);
            continue;
        }
        const qsizetype index = m_itemController->commitIndexOfRow(row);
        const VLGitCommit& commit = items[index].commit();
        // One line each, a tab or control character read as in the history's rows.
        item->setText(0, VLSingleLineText::fromText(commit.subject()));
        item->setToolTip(0, item->text(0));
        item->setData(0, CommitCell::AuthorNameRole,
                      VLSingleLineText::fromText(commit.author().name().value_or(QString())));
        item->setData(0, CommitCell::AuthorEmailRole, commit.author().email().value_or(QString()));
        item->setData(0, CommitCell::DateTextRole,
                      VLGitViewHelpers::localizedStringValueFromDate(
                          commit.committerDate(), VLGitViewHelpers::userDateFormatStyle(), false));
        item->setData(0, CommitCell::ShortCommitHashRole, commit.shortCommitHash());
        item->setData(0, CommitCell::CommitHashRole, commit.commitHash());
        item->setData(0, CommitCell::DrawsTimelineRole, m_drawsTimeline);
        item->setData(0, CommitCell::DrawsUpperLineRole, index > 0);
        item->setData(0, CommitCell::DrawsLowerLineRole, index + 1 < items.size());
        item->setData(0, CommitIndexRole, qint64(index));
        rows.append(item);
    }
    return rows;
}

void VLFileHistoryTimelineViewController::addRows(const QList<QTreeWidgetItem*>& rows)
{
    m_timelineView->addTopLevelItems(rows);
    for (QTreeWidgetItem* item : rows) {
        if (!(item->flags() & Qt::ItemIsSelectable))
            item->setFirstColumnSpanned(true);
    }
}

void VLFileHistoryTimelineViewController::updateStatus()
{
    if (!m_statusLabel)
        return;
    if (!m_itemController || m_filePath.isEmpty()) {
        m_statusLabel->clear();
        return;
    }
    if (const ErrorPtr& error = m_itemController->error()) {
        m_statusLabel->setText(VLFileViewMessage::textForError(tr("The history could not be loaded"), error));
        return;
    }
    if (m_itemController->isLoading() && m_itemController->items().isEmpty()) {
        m_statusLabel->setText(tr("Loading…"));
        return;
    }
    // The list's own row says that there are none.
    if (m_itemController->items().isEmpty() && !m_itemController->isLoading()) {
        m_statusLabel->clear();
        return;
    }
    m_statusLabel->setText(m_itemController->commitCountText());
}

void VLFileHistoryTimelineViewController::selectionDidChange()
{
    if (m_isRebuilding)
        return;
    const std::optional<VLGitCommit> commit = selectedCommit();
    const QString hash = commit ? commit->commitHash() : QString();
    if (hash.isEmpty()) {
        // A query that ended listing none of the file's commits leaves nothing to show; the chosen
        // commit is kept, to be selected again once a later query lists it.
        if (m_showsSelectedCommit && m_showsCurrentQuery && !m_itemController->isLoading()) {
            m_showsSelectedCommit = false;
            if (m_selectionHandler)
                m_selectionHandler();
        }
        return;
    }
    if (hash == m_selectedCommitHash && m_showsSelectedCommit)
        return;
    m_showsSelectedCommit = true;
    m_selectedCommitHash = hash;
    findFileRevisionOfSelectedCommit(*commit);
    if (m_selectionHandler)
        m_selectionHandler();
}

void VLFileHistoryTimelineViewController::findPreselectedCommit()
{
    m_preselectedRevision = m_revision;
    m_preselectedFilePath = m_filePath;
    m_preselectedCommitHash = m_revision;
    m_isFindingPreselectedCommit = !m_revision.isEmpty() && repository();
    const quint64 generation = ++m_preselectionGeneration;
    if (!m_isFindingPreselectedCommit)
        return;
    VLGitLogOptions options;
    options.limit = 1;
    const std::weak_ptr<bool> alive = m_lifetime;
    VLGitHistoryManager::managerWithRepository(repository())
        ->loadCommitHashesForRevisions(
            {m_revision}, {m_filePath}, options,
            [this, alive, generation](const QStringList& commitHashes, const ErrorPtr&) {
                MainQueue::async([this, alive, generation, commitHash = commitHashes.value(0)] {
                    if (alive.expired() || generation != m_preselectionGeneration)
                        return;
                    m_isFindingPreselectedCommit = false;
                    // None (the file is not at that revision, or git failed): the newest is selected.
                    m_preselectedCommitHash = commitHash;
                    if (m_showsCurrentQuery)
                        rebuildRows();
                });
            });
}

void VLFileHistoryTimelineViewController::findFileRevisionOfSelectedCommit(const VLGitCommit& commit)
{
    const quint64 generation = ++m_fileRevisionGeneration;
    m_fileRevision = commit.commitHash();
    lookUpFileRevisionOfCommit(commit, [this, generation](const QString& fileRevision) {
        if (generation != m_fileRevisionGeneration || fileRevision == m_fileRevision)
            return;
        m_fileRevision = fileRevision;
        if (m_selectionHandler)
            m_selectionHandler();
    });
}

void VLFileHistoryTimelineViewController::lookUpFileRevisionOfCommit(
    const VLGitCommit& commit, std::function<void(const QString&)> handler)
{
    const QString commitHash = commit.commitHash();
    const QString parent = commit.parentCommitHashes().value(0);
    if (!repository() || parent.isEmpty())
        return handler(commitHash);
    // The file's own entry in the commit's tree: none when the commit deleted it.
    const std::weak_ptr<bool> alive = m_lifetime;
    const QString path = m_filePath;
    VLGitHistoryManager::managerWithRepository(repository())
        ->loadTreeEntriesForCommitHash(
            commitHash, path, false,
            [alive, commitHash, parent, path,
             handler = std::move(handler)](const QList<VLGitTreeEntry>& entries, const ErrorPtr& error) {
                const bool isDeleted = !error && std::none_of(entries.begin(), entries.end(),
                                                              [&path](const VLGitTreeEntry& entry) {
                                                                  return entry.filePath() == path;
                                                              });
                MainQueue::async([alive, handler, fileRevision = isDeleted ? parent : commitHash] {
                    if (!alive.expired())
                        handler(fileRevision);
                });
            });
}

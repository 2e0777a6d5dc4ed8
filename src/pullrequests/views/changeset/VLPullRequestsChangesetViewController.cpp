/*
 * Connects an item controller, which supplies the changeset and the diffs, to an outline of files
 * with diff rows beneath them. A changed view state or search text sets the item controller's
 * inputs and reloads it; its callbacks then surround the replacement of rows and bring back
 * expansion and selection. Expanding a file requests its diff, and diff rows get cell widgets
 * either then or when they are inserted. The remembered identifiers of expanded files link the
 * expansion handlers with the restore, so inputs must be set before a reload and rows replaced
 * before a restore.
 */
#include "VLPullRequestsChangesetViewController.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "KDResponderChain.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffImageCellView.h"
#include "VLDiffRepositoryCommands.h"
#include "VLGitChangeset.h"
#include "VLGitChangesetEntry.h"
#include "VLGitDiffOptions.h"
#include "VLGitFileIcons.h"
#include "VLGitRepository.h"
#include "VLMenuItem.h"
#include "VLPullRequestRevisions.h"
#include "VLPullRequestsChangesetCellDelegate.h"
#include "VLPullRequestsChangesetItem.h"
#include "VLPullRequestsChangesetItemController.h"
#include "VLPullRequestsChangesetMenuGenerator.h"
#include "VLPullRequestsChangesetModel.h"
#include "VLPullRequestsChangesetSearchScopeConfiguration.h"
#include "VLRepositoryUIController.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using Item = VLPullRequestsChangesetItem;

constexpr char RepositoryKey[] = "kPullRequestsChangesetViewRepositoryKey";
constexpr char PullRequestKey[] = "kPullRequestsChangesetViewPullRequestKey";
constexpr char ContextLinesKey[] = "kPullRequestsChangesetViewContextLinesKey";
// This names a user default to observe, whereas the three keys above name values in the view
// state.
constexpr char ContextLinesDefault[] = "VLUserDefaultsDiffContextLines";

QString key(const char* name)
{
    return QString::fromLatin1(name);
}

} // namespace

// No widget exists yet: the labels, the button and the model stay null until loadView, so methods
// that can run earlier test for them.
VLPullRequestsChangesetViewController::VLPullRequestsChangesetViewController(QObject* parent)
    : VLPullRequestsTabViewController(parent)
    , m_itemController(std::make_unique<VLPullRequestsChangesetItemController>(this))
    , m_searchScopeConfiguration(std::make_shared<VLPullRequestsChangesetSearchScopeConfiguration>(this))
    , m_menuGenerator(std::make_unique<VLPullRequestsChangesetMenuGenerator>([this](const QString& command,
                                                                                    QAction* sender) {
        // What the tab does not carry out itself (export) goes up the chain.
        if (!performAction(command, sender) && isViewLoaded())
            KDResponderChain::sendAction(command, sender, view()->window());
    }))
{
    setSearchScopeConfiguration(m_searchScopeConfiguration);
    // The repository is looked up at each call, so the icons follow a change of repository;
    // without one the icon is empty.
    m_searchScopeConfiguration->setFileIconProvider([this](const QString& filePath) {
        return repository() ? VLGitFileIcons::fileIconForFileAtPath(filePath, *repository()) : QIcon();
    });
    m_itemController->setAutomaticallyLoadsChangeset(true);
    registerCommands();
}

VLPullRequestsChangesetViewController::~VLPullRequestsChangesetViewController()
{
    releaseItems();
    // The item controller is destroyed only after this body, as a member. Without its delegate it
    // can no longer call back into an object that is being torn down.
    m_itemController->setDelegate(nullptr);
}

QWidget* VLPullRequestsChangesetViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("VLPullRequestsChangesetView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 6, 12, 6);
    m_numberOfChangedFilesLabel = new QLabel(view);
    m_numberOfChangedFilesLabel->setObjectName(QStringLiteral("numberOfChangedFiles"));
    m_additionsDeletionsLabel = new QLabel(view);
    m_additionsDeletionsLabel->setObjectName(QStringLiteral("additionsDeletions"));
    m_expansionButton = new QPushButton(tr("Expand All"), view);
    m_expansionButton->setObjectName(QStringLiteral("toggleItemExpansionState"));
    connect(m_expansionButton, &QPushButton::clicked, this, [this] { toggleItemExpansionState(); });
    header->setSpacing(12);
    header->addWidget(m_numberOfChangedFilesLabel);
    header->addWidget(m_additionsDeletionsLabel);
    header->addStretch(1);
    header->addWidget(m_expansionButton);
    layout->addLayout(header);

    m_model = new VLPullRequestsChangesetModel(this);
    // The rows come from a function returning the item controller's own list by reference, so the
    // view keeps no second list that could fall out of step.
    QTreeView* outline = makeOutlineView(
        new KDItemViewActions<QTreeView>(view), m_model, QStringLiteral("pullRequestChangeset"),
        [this]() -> const QList<KDTreeNode::Pointer>& { return m_itemController->items(); });
    outline->setIndentation(16);
    // A diff row can be taller than the viewport; scrolling by whole items would make its lower
    // part hard to reach.
    outlineView()->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    outlineView()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The delegate shares this cache by reference, so clearing it in the style observer below also
    // affects the delegate's next measurements.
    m_cellDelegate = new VLPullRequestsChangesetCellDelegate(m_rowHeightCache, outlineView());
    outlineView()->setItemDelegate(m_cellDelegate);
    outlineView()->viewport()->installEventFilter(this);
    layout->addWidget(outlineView(), 1);
    connect(outlineView(), &QTreeView::expanded, this, [this](const QModelIndex& index) { itemDidExpand(index); });
    connect(outlineView(), &QTreeView::collapsed, this, [this](const QModelIndex& index) { itemDidCollapse(index); });
    connect(outlineView(), &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        const Item* item = m_model->itemForIndex(index);
        if (item && item->kind() == Item::Kind::File && repository())
            VLRepositoryUIController::sharedControllerForRepository(repository())
                ->showRawFileForFilePath(item->changesetEntry()->filePath, item->revision());
    });
    // Diff rows that come in under an expanded file get their cells; rows updated in place anew.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        // Top-level rows get no cells here. For a file that is opened again, setExpanded emits
        // expanded and itemDidExpand makes the cells of all its rows, which is why the second
        // branch handles only a file that is already open.
        if (!parent.isValid())
            return;
        // A file whose placeholder gave way to its diff may have lost its expansion in between.
        if (const Item* file = m_model->itemForIndex(parent);
            file && !outlineView()->isExpanded(parent) && expandedIdentifiers().contains(file->identifier()))
            outlineView()->setExpanded(parent, true);
        else if (outlineView()->isExpanded(parent))
            makeCellsOfChildren(parent, first, last);
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
        // Only rows that already have a widget are rebuilt; a row under a file that was never
        // expanded waits for itemDidExpand.
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            if (const QModelIndex index = topLeft.siblingAtRow(row); outlineView()->indexWidget(index))
                makeCell(index);
    });
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr, [this](const Notification&) {
            // A theme's font changes the diff lines' heights; its colours need a repaint.
            m_rowHeightCache.clear();
            // The layout asks for the row heights again, so the cache has to be emptied before it.
            outlineView()->doItemsLayout();
            outlineView()->viewport()->update();
        });
    updateSummaryTexts();
    return view;
}

bool VLPullRequestsChangesetViewController::eventFilter(QObject* watched, QEvent* event)
{
    // Diff rows are as tall as their text at the outline's width.
    if (outlineView() && watched == outlineView()->viewport() && event->type() == QEvent::Resize &&
        outlineView()->viewport()->width() != m_laidOutWidth) {
        // The width starts at -1, so the first resize always lays out. Going from 800x600 to
        // 800x700 does nothing, as heights depend on the width alone. The new width is stored
        // before the layout, so a resize caused by the layout is compared with the current value.
        m_laidOutWidth = outlineView()->viewport()->width();
        outlineView()->doItemsLayout();
    }
    return VLPullRequestsTabViewController::eventFilter(watched, event);
}

void VLPullRequestsChangesetViewController::viewDidAppear()
{
    userDefaultsObserver().setKeys({key(ContextLinesDefault)});
    VLPullRequestsTabViewController::viewDidAppear();
}

void VLPullRequestsChangesetViewController::reloadItems()
{
    m_itemController->reload();
}

void VLPullRequestsChangesetViewController::setSearchFilePattern(const QString& pattern)
{
    // The pattern must be in place before the reload, which works with it.
    m_itemController->setSearchFilePattern(pattern);
    m_itemController->reload();
}

void VLPullRequestsChangesetViewController::updateViewState()
{
    VLPullRequestsTabViewController::updateViewState();
    // These three values decide whether updateViewComponents reloads. A missing repository is
    // stored as an empty string, so losing the repository also counts as a change.
    viewState().setObject(key(RepositoryKey), repository() ? repository()->uuid() : QString());
    viewState().setObject(key(PullRequestKey), pullRequestIdentifier());
    viewState().setInteger(key(ContextLinesKey), qint64(diffOptions()->contextLines));
}

void VLPullRequestsChangesetViewController::updateViewComponents()
{
    VLPullRequestsTabViewController::updateViewComponents();
    VLStateManager& state = viewState();
    // Updates that leave all three values alone stop here, which spares the loaded diffs and the
    // expansion a needless reload.
    if (!state.hasChangedValuesForKeys({key(RepositoryKey), key(PullRequestKey), key(ContextLinesKey)}))
        return;
    if (state.hasChangedValueForKey(key(ContextLinesKey))) {
        // Every diff loaded so far has the former context.
        m_expandedIdentifiers.clear();
        // Going from 3 to 5 context lines, for instance, clears the remembered expansion of every
        // pull request, not just the current one, and resets the items before the new options are
        // set.
        m_itemController->reset();
    }
    // All inputs are set before the reload below, so it does not run with the options of one state
    // and the pull request of another.
    m_itemController->setDiffOptions(diffOptions());
    m_itemController->setPullRequest(pullRequest());
    m_itemController->setRepository(repository());
    // A hidden tab's changeset waits for its appearance, which loads it anyway.
    if (isViewAppeared())
        m_itemController->reload();
}

void VLPullRequestsChangesetViewController::itemDidExpand(const QModelIndex& index)
{
    const Item* item = m_model->itemForIndex(index);
    if (!item || item->kind() != Item::Kind::File)
        return;
    // This also runs when reloadOutlineView expands a file; inserting an identifier that is
    // already in the set changes nothing.
    expandedIdentifiers().insert(item->identifier());
    m_itemController->loadDiffForItem(*item);
    // Rows already present get their cells now, and those that arrive with the diff get them
    // through rowsInserted. With no rows the range is 0 to -1 and the loop does not run.
    makeCellsOfChildren(index, 0, m_model->rowCount(index) - 1);
    updateExpansionButton();
}

void VLPullRequestsChangesetViewController::itemDidCollapse(const QModelIndex& index)
{
    // A collapse signalled during a restore is not the user's choice, so it leaves the remembered
    // set as it is.
    if (const Item* item = m_model->itemForIndex(index); item && !m_isRestoring)
        expandedIdentifiers().remove(item->identifier());
    updateExpansionButton();
}

void VLPullRequestsChangesetViewController::makeCellsOfChildren(const QModelIndex& parent, int first, int last)
{
    for (int row = first; row <= last; ++row)
        makeCell(m_model->index(row, 0, parent));
}

// Gives a diff row the widget for its kind, filled from the item. File, loading and error rows
// return early because the delegate paints them. It may be called again for the same row, as
// happens on dataChanged.
void VLPullRequestsChangesetViewController::makeCell(const QModelIndex& index)
{
    const Item* item = m_model->itemForIndex(index);
    if (!item)
        return;
    QWidget* cell = nullptr;
    switch (item->kind()) {
    case Item::Kind::DiffHeader: {
        auto* header = new VLDiffHeaderCellView;
        if (item->diff())
            header->setDiff(*item->diff());
        cell = header;
        break;
    }
    case Item::Kind::ChunkHeader: {
        auto* header = new VLDiffChunkHeaderCellView;
        if (item->diffChunk())
            header->setDiffChunk(*item->diffChunk());
        // No stage, unstage or discard here.
        header->setEditable(false);
        header->reloadView();
        cell = header;
        break;
    }
    case Item::Kind::Chunk: {
        auto* content = new VLDiffChunkContentCellView;
        content->setEditable(false);
        content->setDiffChunk(item->diffChunk());
        // The chunk and the read-only state are set first, so the reload builds the cell with
        // both.
        content->reloadView();
        cell = content;
        break;
    }
    case Item::Kind::Image: {
        auto* image = new VLDiffImageCellView;
        image->setDiffImageData(item->diffImageData());
        cell = image;
        break;
    }
    case Item::Kind::File:
    case Item::Kind::DiffLoading:
    case Item::Kind::Error:
        return;
    }
    // The outline takes ownership of the parentless cell and disposes of any widget this index
    // had, so a repeated call leaves a single cell.
    outlineView()->setIndexWidget(index, cell);
}

bool VLPullRequestsChangesetViewController::allItemsExpanded() const
{
    // With no files the loop does not run and the result is true, so a caller that needs at least
    // one file must also ask hasChangesetItems. With files but no outline yet, the result is
    // false.
    for (const Item* file : m_itemController->allChangesetEntryItems())
        if (!outlineView() || !outlineView()->isExpanded(m_model->indexForNode(file)))
            return false;
    return true;
}

bool VLPullRequestsChangesetViewController::hasChangesetItems() const
{
    return !m_itemController->allChangesetEntryItems().isEmpty();
}

void VLPullRequestsChangesetViewController::expandAllItems()
{
    // The loop uses the outline without a test, so the view has to exist first.
    loadViewIfNeeded();
    // Each file that was closed emits expanded, so itemDidExpand remembers it and requests its
    // diff; a file already open emits nothing.
    for (const Item* file : m_itemController->allChangesetEntryItems())
        outlineView()->setExpanded(m_model->indexForNode(file), true);
    updateExpansionButton();
}

void VLPullRequestsChangesetViewController::collapseAllItems()
{
    loadViewIfNeeded();
    // Each file that closes passes through itemDidCollapse, which forgets its identifier, so a
    // later restore leaves it closed.
    for (const Item* file : m_itemController->allChangesetEntryItems())
        outlineView()->setExpanded(m_model->indexForNode(file), false);
    updateExpansionButton();
}

void VLPullRequestsChangesetViewController::toggleItemExpansionState()
{
    // A single closed file is enough to expand: with three of four files open, this opens the
    // fourth rather than closing the three.
    if (allItemsExpanded())
        collapseAllItems();
    else
        expandAllItems();
}

void VLPullRequestsChangesetViewController::updateExpansionButton()
{
    if (!m_expansionButton)
        return;
    m_expansionButton->setEnabled(hasChangesetItems());
    // The test for files comes first because allItemsExpanded is true for an empty list, which
    // would otherwise label a disabled button "Collapse All".
    m_expansionButton->setText(hasChangesetItems() && allItemsExpanded() ? tr("Collapse All") : tr("Expand All"));
}

void VLPullRequestsChangesetViewController::updateSummaryTexts()
{
    if (!m_numberOfChangedFilesLabel)
        return;
    const auto& summary = m_itemController->loadedChangesetSummary();
    // No summary counts as zero files and blanks this label, while the line counts then read "0
    // additions, 0 deletions". One file with 12 lines added and 1 deleted gives "1 changed file"
    // and "12 additions, 1 deletion".
    const unsigned files = summary ? summary->numberOfChangedFiles : 0;
    m_numberOfChangedFilesLabel->setText(files == 0   ? QString()
                                         : files == 1 ? tr("1 changed file")
                                                      : tr("%1 changed files").arg(files));
    const auto added = summary ? summary->numberOfLinesAdded : 0;
    const auto deleted = summary ? summary->numberOfLinesDeleted : 0;
    m_additionsDeletionsLabel->setText(
        tr("%1, %2").arg(added == 1 ? tr("1 addition") : tr("%1 additions").arg(added),
                         deleted == 1 ? tr("1 deletion") : tr("%1 deletions").arg(deleted)));
    updateExpansionButton();
}

// Brings back the expansion and selection remembered for the current pull request after the rows
// changed, then refreshes the texts. Without a current pull request there is nothing to look up,
// and only the texts are refreshed.
void VLPullRequestsChangesetViewController::reloadOutlineView()
{
    if (!outlineView())
        return;
    m_isRestoring = true;
    const QString pullRequestKey = currentPullRequestKey();
    if (!pullRequestKey.isEmpty()) {
        QSet<QString>& expanded = expandedIdentifiers();
        // The loop runs over a copy because its body changes the set: setExpanded can lead to an
        // insert in itemDidExpand, and identifiers that no longer belong to a file row are
        // removed.
        for (const QString& identifier : QSet<QString>(expanded)) {
            if (const Item* item = m_itemController->itemForIdentifier(identifier); item && item->kind() == Item::Kind::File)
                outlineView()->setExpanded(m_model->indexForNode(item), true);
            else
                expanded.remove(identifier);
        }
        // Selection is restored after expansion, when rows beneath the reopened files can be shown
        // again.
        restoreSelection([this](const QString& identifier) { return m_itemController->itemForIdentifier(identifier); });
    }
    m_isRestoring = false;
    updateSummaryTexts();
}

QList<VLPullRequestsChangesetItem*> VLPullRequestsChangesetViewController::affectedItems() const
{
    return affectedItemsOfClass<Item>();
}

QMenu* VLPullRequestsChangesetViewController::contextMenu()
{
    return contextMenuOfGenerator<Item>(*m_menuGenerator);
}

void VLPullRequestsChangesetViewController::showDiffForFilePaths(const QStringList& filePaths)
{
    if (!pullRequest() || !repository())
        return;
    const VLPullRequestRevisions revisions = VLPullRequestRevisions::revisionsOfPullRequest(*pullRequest(), *repository());
    // Without valid revisions there is no range to compare, so the call ends without opening
    // anything.
    if (!revisions.isValid())
        return;
    // In Git's notation a diff of base...head starts at the merge base of the two commits, so work
    // added to the base branch since then does not appear as a change.
    VLDiffRepositoryCommands::forRepository(repository())
        .compareRevisionRange(revisions.baseCommitHash + QStringLiteral("...") + revisions.headCommitHash, filePaths);
}

// The command names must match those in the menu generator character for character, since the
// string is all that links a menu item to its action. A name not registered here, such as
// exportFilesAtRevision:, is passed up the responder chain by the constructor's handler.
void VLPullRequestsChangesetViewController::registerCommands()
{
    registerFileAction(QStringLiteral("showFileForPullRequestChangesetEntry:"),
                       &VLRepositoryUIController::showRawFileForFilePath);
    registerFileAction(QStringLiteral("blameAtRevision:"), &VLRepositoryUIController::showBlameForFilePath);
    registerFileAction(QStringLiteral("showFileHistoryForPullRequestChangesetEntry:"),
                       &VLRepositoryUIController::showFileHistoryForFilePath);
    registerAction(QStringLiteral("showDiffForPullRequestChangesetEntries:"), [this](QObject* sender) {
        showDiffForFilePaths(VLMenuItem::payloadValue(qobject_cast<QAction*>(sender)).filePaths);
    });
    registerAction(QStringLiteral("copyFilePathToClipboard:"), [](QObject* sender) {
        // An empty path leaves the clipboard's present content alone.
        if (const QString path = VLMenuItem::payloadValue(qobject_cast<QAction*>(sender)).filePath; !path.isEmpty())
            QApplication::clipboard()->setText(path);
    });
}

void VLPullRequestsChangesetViewController::pullRequestsChangesetItemControllerDidReloadItems(
    VLPullRequestsChangesetItemController&)
{
    VL_ASSERT_MAIN_THREAD();
    // The search scope gets the new changeset before the outline is restored, so both describe the
    // same load.
    m_searchScopeConfiguration->setChangeset(m_itemController->loadedChangeset());
    reloadOutlineView();
}

void VLPullRequestsChangesetViewController::pullRequestsChangesetItemControllerWillReplaceItems(
    VLPullRequestsChangesetItemController&)
{
    // Opens the replacement that the DidReplaceItems callback closes; the item controller has to
    // send the two as a pair around its change.
    beginReplacingItems();
}

void VLPullRequestsChangesetViewController::pullRequestsChangesetItemControllerDidReplaceItems(
    VLPullRequestsChangesetItemController&)
{
    // Before loadView there is no model, hence no replacement to finish and no outline to restore.
    if (!m_model)
        return;
    endReplacingItems();
    // The new rows do not carry over the outline's expansion, so it is applied again once the
    // replacement has ended.
    reloadOutlineView();
}

void VLPullRequestsChangesetViewController::pullRequestsChangesetItemControllerDidChangeItems(
    VLPullRequestsChangesetItemController&)
{
    // Only the counts and the button are refreshed; expansion and selection are left as they are.
    updateSummaryTexts();
}

void VLPullRequestsChangesetViewController::userDefaultsDidChangeKey(const QString& changedKey, const QVariantMap&)
{
    // The update stores the new number of context lines in the view state, where
    // updateViewComponents finds it changed and drops the old diffs.
    if (changedKey == key(ContextLinesDefault))
        update();
}

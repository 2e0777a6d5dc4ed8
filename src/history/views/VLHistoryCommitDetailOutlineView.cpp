#include "VLHistoryCommitDetailOutlineView.h"

#include "UserDefaults.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffImageCellView.h"
#include "VLDiffViewStyles.h"
#include "VLGitChangesetEntry.h"
#include "VLGitCommit.h"
#include "VLHistoryCommitActionView.h"
#include "VLHistoryCommitChangesetHeaderCellView.h"
#include "VLHistoryCommitChangesetItemCellView.h"
#include "VLHistoryCommitChangesetLoadingCellView.h"
#include "VLHistoryCommitDetailItemController.h"
#include "VLHistoryCommitDetailRowDelegate.h"
#include "VLHistoryCommitHeaderCellView.h"
#include "VLHistoryCommitMessageCellView.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"
#include "ZODivDiff.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QtMath>

VLHistoryCommitDetailOutlineView::VLHistoryCommitDetailOutlineView(
    const std::shared_ptr<VLGitRepository>& repository, QWidget* parent)
    : KDItemViewActions<QTreeWidget>(parent)
    , m_itemController(std::make_unique<VLHistoryCommitDetailItemController>(repository))
{
    setObjectName(QStringLiteral("historyCommitDetail"));
    setHeaderHidden(true);
    setColumnCount(1);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setItemDelegate(new VLHistoryCommitDetailRowDelegate(this));
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setIndentation(16);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    m_itemController->setDelegate(this);
    m_itemController->setAutomaticallyLoadsChangeset(true);
    m_itemController->setPreloadsDiffs(true);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* treeItem) {
        if (const Item item = itemOfTreeItem(treeItem);
            item && item->type() == VLHistoryCommitDetailItemType::ChangesetItem)
            m_itemController->loadDiffForItem(item);
        makeVisibleCells();
        updateHeaderCell();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { makeVisibleCells(); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this] { updateHeaderCell(); });
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] {
        for (const Item& item : m_itemController->allChangesetEntryItems())
            if (QTreeWidgetItem* treeItem = treeItemForItem(item))
                if (auto* cell = qobject_cast<VLHistoryCommitChangesetItemCellView*>(itemWidget(treeItem, 0)))
                    cell->setHighlightedTextColor(highlightedTextColor(treeItem));
    });
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr,
        [this](const Notification&) { viewStylesDidChange(); });
}

VLHistoryCommitDetailOutlineView::~VLHistoryCommitDetailOutlineView()
{
    m_itemController->setDelegate(nullptr);
}

void VLHistoryCommitDetailOutlineView::setCommit(const VLGitCommit& commit)
{
    m_itemController->setCommit(commit);
    m_itemController->reload();
}

VLHistoryCommitDetailOutlineView::Item
VLHistoryCommitDetailOutlineView::itemOfTreeItem(const QTreeWidgetItem* treeItem) const
{
    return m_items.value(const_cast<QTreeWidgetItem*>(treeItem));
}

void VLHistoryCommitDetailOutlineView::reloadAllItems()
{
    for (QTreeWidgetItem* treeItem : m_items.keys())
        forgetTreeItem(treeItem);
    clear();
    m_treeItems.clear();
    m_items.clear();
    QList<QTreeWidgetItem*> treeItems;
    for (const Item& item : m_itemController->items())
        treeItems.append(makeTreeItem(item, 0));
    addTopLevelItems(treeItems);
    for (QTreeWidgetItem* treeItem : treeItems)
        placeCell(treeItem);
    if (const Item actions = m_itemController->actionsItem())
        if (QTreeWidgetItem* treeItem = treeItemForItem(actions))
            treeItem->setHidden(!m_actionViewConfigurator);
    makeVisibleCells();
    updateHeaderCell();
}

// The rows at the top always have their cells, since their heights come from them. The others
// (files, their diffs) of a large changeset get theirs when they come into view, so a commit of
// thousands of files costs the widgets of a screenful; a small one gets them all at once.
// Rows without a cell are found by walking the rows' own heights, so finding them never forces
// a layout of thousands of rows (nor the relayout a cell placed after it would start).
bool VLHistoryCommitDetailOutlineView::needsCellForHeight(const Item& item)
{
    switch (item->type()) {
    case VLHistoryCommitDetailItemType::Header:
    case VLHistoryCommitDetailItemType::Actions:
    case VLHistoryCommitDetailItemType::Message:
    case VLHistoryCommitDetailItemType::ChangesetHeader:
        return true;
    default:
        return false;
    }
}

void VLHistoryCommitDetailOutlineView::placeCell(QTreeWidgetItem* treeItem)
{
    const Item item = itemOfTreeItem(treeItem);
    if (!item)
        return;
    // A row's height was set as it was made; only a cell that sizes itself changes it.
    if (needsCellForHeight(item)) {
        setItemWidget(treeItem, 0, makeCell(item));
        updateHeightOfTreeItem(treeItem);
    }
    for (int child = 0; child < treeItem->childCount(); ++child)
        placeCell(treeItem->child(child));
}

void VLHistoryCommitDetailOutlineView::makeVisibleCells()
{
    if (m_treeItems.size() <= EagerCellLimit) {
        makeCellsOfRows(invisibleRootItem(), nullptr, nullptr);
        return;
    }
    // With per-pixel scrolling the scroll bar's value is the rows' offset. A little beyond the
    // screen, should a cell measure itself taller than its row's hint.
    const int top = verticalScrollBar()->value();
    const VisibleSpan span{top, top + viewport()->height() * 5 / 4};
    int y = 0;
    makeCellsOfRows(invisibleRootItem(), &span, &y);
}

bool VLHistoryCommitDetailOutlineView::makeCellsOfRows(QTreeWidgetItem* parent, const VisibleSpan* span,
                                                       int* y)
{
    for (int index = 0; index < parent->childCount(); ++index) {
        QTreeWidgetItem* treeItem = parent->child(index);
        if (treeItem->isHidden())
            continue;
        const Item item = itemOfTreeItem(treeItem);
        bool isShown = true;
        if (span) {
            if (*y >= span->bottom)
                return false;
            *y += rowHeight(treeItem, item);
            isShown = *y > span->top;
        }
        if (isShown && item && !itemWidget(treeItem, 0))
            if (QWidget* cell = makeCell(item)) {
                if (auto* file = qobject_cast<VLHistoryCommitChangesetItemCellView*>(cell))
                    file->setHighlightedTextColor(highlightedTextColor(treeItem));
                setItemWidget(treeItem, 0, cell);
            }
        if (treeItem->childCount() > 0 && (!span || treeItem->isExpanded()) &&
            !makeCellsOfRows(treeItem, span, y))
            return false;
    }
    return true;
}

std::optional<QColor> VLHistoryCommitDetailOutlineView::highlightedTextColor(const QTreeWidgetItem* treeItem) const
{
    return treeItem->isSelected() ? std::optional<QColor>(palette().color(QPalette::HighlightedText)) : std::nullopt;
}

// The height the outline gives the row: its hint, or its cell's own when that is taller.
int VLHistoryCommitDetailOutlineView::rowHeight(QTreeWidgetItem* treeItem, const Item& item) const
{
    int height = treeItem->sizeHint(0).height();
    if (item && needsCellForHeight(item))
        if (const QWidget* cell = itemWidget(treeItem, 0))
            height =
                qMax(height, qBound(cell->minimumHeight(), cell->sizeHint().height(), cell->maximumHeight()));
    return height;
}

// Makes the row, at that depth, and its children's rows; cells are made once the row is in the tree.
QTreeWidgetItem* VLHistoryCommitDetailOutlineView::makeTreeItem(const Item& item, int depth)
{
    auto* treeItem = new QTreeWidgetItem;
    m_treeItems.insert(item.get(), treeItem);
    m_items.insert(treeItem, item);
    treeItem->setFlags(item->isSelectable() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled
                                            : Qt::ItemIsEnabled);
    for (const Item& child : item->childItems())
        treeItem->addChild(makeTreeItem(child, depth + 1));
    treeItem->setChildIndicatorPolicy(item->type() == VLHistoryCommitDetailItemType::ChangesetItem
                                          ? QTreeWidgetItem::ShowIndicator
                                          : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    updateHeightOfTreeItem(treeItem, depth);
    return treeItem;
}

void VLHistoryCommitDetailOutlineView::forgetTreeItem(QTreeWidgetItem* treeItem)
{
    for (int index = 0; index < treeItem->childCount(); ++index)
        forgetTreeItem(treeItem->child(index));
    if (const Item item = m_items.take(treeItem))
        m_treeItems.remove(item.get());
}

QWidget* VLHistoryCommitDetailOutlineView::makeCell(const Item& item)
{
    const QVariant& value = item->representedObject();
    switch (item->type()) {
    case VLHistoryCommitDetailItemType::Header: {
        auto* cell = new VLHistoryCommitHeaderCellView;
        // Expanded unless the user folded it; the choice holds for every commit shown after.
        const QVariant expanded = UserDefaults::standardUserDefaults().value(
            QString::fromLatin1(VLUserDefaultsDetailHeaderExpanded));
        cell->setCollapsed(expanded.isValid() && !expanded.toBool());
        cell->setCommit(value.value<VLGitCommit>());
        connect(cell, &VLHistoryCommitHeaderCellView::collapsedChanged, this, [this, item](bool collapsed) {
            UserDefaults::standardUserDefaults().setValue(
                QString::fromLatin1(VLUserDefaultsDetailHeaderExpanded), !collapsed);
            if (QTreeWidgetItem* treeItem = treeItemForItem(item))
                updateHeightOfTreeItem(treeItem);
        });
        return cell;
    }
    case VLHistoryCommitDetailItemType::Message: {
        auto* cell = new VLHistoryCommitMessageCellView;
        cell->setCommit(value.value<VLGitCommit>());
        return cell;
    }
    case VLHistoryCommitDetailItemType::ChangesetLoading:
    case VLHistoryCommitDetailItemType::ChangesetDiffLoading:
        return new VLHistoryCommitChangesetLoadingCellView(value.toString());
    case VLHistoryCommitDetailItemType::ChangesetHeader: {
        auto* cell = new VLHistoryCommitChangesetHeaderCellView;
        cell->setChangesetSummary(value.value<VLHistoryCommitChangesetSummary>());
        connect(cell->expandButton(), &QPushButton::clicked, this, [this, cell] {
            setAllFileItemsExpanded(cell->expandButton()->text() ==
                                    VLHistoryCommitChangesetHeaderCellView::expandButtonTitle(false));
        });
        return cell;
    }
    case VLHistoryCommitDetailItemType::ChangesetItem: {
        auto* cell = new VLHistoryCommitChangesetItemCellView;
        cell->setChangesetEntry(value.value<std::shared_ptr<const VLGitChangesetEntry>>());
        return cell;
    }
    case VLHistoryCommitDetailItemType::DiffHeader: {
        auto* cell = new VLDiffHeaderCellView;
        if (const auto diff = value.value<std::shared_ptr<const ZODivDiff>>())
            cell->setDiff(*diff);
        // The file's row, whose diff comes again without the size limit.
        const std::weak_ptr<VLHistoryCommitDetailItem> fileItem = item->parent();
        cell->setShowDiffHandler([this, fileItem] {
            if (const Item file = fileItem.lock())
                commitDetailItemController().loadLargeDiffForItem(file);
        });
        return cell;
    }
    case VLHistoryCommitDetailItemType::DiffChunkHeader: {
        auto* cell = new VLDiffChunkHeaderCellView;
        if (const auto chunk = value.value<std::shared_ptr<const ZODivDiffChunk>>())
            cell->setDiffChunk(*chunk);
        cell->setEditable(false);
        cell->reloadView();
        return cell;
    }
    case VLHistoryCommitDetailItemType::DiffChunkContent: {
        auto* cell = new VLDiffChunkContentCellView;
        cell->setEditable(false);
        if (const auto chunk = value.value<std::shared_ptr<const ZODivDiffChunk>>())
            cell->setDiffChunk(*chunk);
        cell->reloadView();
        return cell;
    }
    case VLHistoryCommitDetailItemType::Actions: {
        if (!m_actionViewConfigurator)
            return nullptr;
        auto* cell = new VLHistoryCommitActionView;
        m_actionViewConfigurator(*cell);
        m_actionView = cell;
        return cell;
    }
    case VLHistoryCommitDetailItemType::DiffImage: {
        auto* cell = new VLDiffImageCellView;
        cell->setDiffImageData(value.value<std::shared_ptr<const VLDiffImageData>>());
        return cell;
    }
    }
    return nullptr;
}

void VLHistoryCommitDetailOutlineView::updateHeightOfTreeItem(QTreeWidgetItem* treeItem)
{
    int depth = 0;
    for (const QTreeWidgetItem* parent = treeItem->parent(); parent; parent = parent->parent())
        ++depth;
    updateHeightOfTreeItem(treeItem, depth);
}

void VLHistoryCommitDetailOutlineView::updateHeightOfTreeItem(QTreeWidgetItem* treeItem, int depth)
{
    const Item item = itemOfTreeItem(treeItem);
    if (!item)
        return;
    const qreal width = qMax(100, viewport()->width() - indentation() * (depth + 1));
    const QVariant& value = item->representedObject();
    // The other rows' hints carry no width, so a new width leaves them as they are.
    const int hintWidth = heightDependsOnWidth(*item) ? int(width) : 0;
    qreal height = VLHistoryCommitChangesetLoadingCellView::rowHeight;
    switch (item->type()) {
    case VLHistoryCommitDetailItemType::Header:
    case VLHistoryCommitDetailItemType::Message:
        if (QWidget* cell = itemWidget(treeItem, 0))
            height = cell->hasHeightForWidth() ? cell->heightForWidth(int(width)) : cell->sizeHint().height();
        break;
    case VLHistoryCommitDetailItemType::ChangesetHeader:
        height = VLHistoryCommitChangesetHeaderCellView::rowHeight;
        break;
    case VLHistoryCommitDetailItemType::ChangesetItem:
        height = VLHistoryCommitChangesetItemCellView::rowHeight;
        break;
    case VLHistoryCommitDetailItemType::Actions:
        height = VLHistoryCommitActionView::rowHeight;
        break;
    case VLHistoryCommitDetailItemType::DiffHeader:
        if (const auto diff = value.value<std::shared_ptr<const ZODivDiff>>())
            height = VLDiffHeaderCellView::sizeWithDiff(*diff, width).height();
        break;
    case VLHistoryCommitDetailItemType::DiffChunkHeader:
        height = VLDiffChunkHeaderCellView::height;
        break;
    case VLHistoryCommitDetailItemType::DiffChunkContent:
        if (const auto chunk = value.value<std::shared_ptr<const ZODivDiffChunk>>())
            height = VLDiffChunkContentCellView::rowHeightInTree(m_rowHeightCache.rowHeightForDiffChunk(*chunk, width),
                                                                 *this);
        break;
    case VLHistoryCommitDetailItemType::DiffImage:
        height = VLDiffImageCellView::heightForDiffImageData(
            value.value<std::shared_ptr<const VLDiffImageData>>(), width);
        break;
    default:
        break;
    }
    treeItem->setSizeHint(0, QSize(hintWidth, int(qCeil(height))));
}

void VLHistoryCommitDetailOutlineView::resizeEvent(QResizeEvent* event)
{
    KDItemViewActions<QTreeWidget>::resizeEvent(event);
    // A scroll bar coming or going resizes the viewport during every layout of a long list; only
    // rows whose height follows the width are measured again, and only when the width changed.
    if (const int width = viewport()->width(); width != m_laidOutWidth) {
        m_laidOutWidth = width;
        for (auto entry = m_items.cbegin(); entry != m_items.cend(); ++entry)
            if (heightDependsOnWidth(*entry.value()))
                updateHeightOfTreeItem(entry.key());
        scheduleDelayedItemsLayout();
    }
    makeVisibleCells();
}

QModelIndex VLHistoryCommitDetailOutlineView::moveCursor(CursorAction cursorAction,
                                                         Qt::KeyboardModifiers modifiers)
{
    const QModelIndex target = KDItemViewActions<QTreeWidget>::moveCursor(cursorAction, modifiers);
    if (!target.isValid() || (target.flags() & Qt::ItemIsSelectable))
        return target;
    // Only file rows take the selection; landing on a header or a diff line would leave none. Go on
    // to the nearest file row the way the cursor moved (Home's way is down), else the other way;
    // Left and Right, and a move with no file row to reach, stay.
    if (cursorAction == MoveLeft || cursorAction == MoveRight)
        return currentIndex();
    const bool isUpward = cursorAction == MoveUp || cursorAction == MovePrevious ||
                          cursorAction == MovePageUp || cursorAction == MoveEnd;
    for (const bool up : {isUpward, !isUpward})
        for (QModelIndex row = up ? indexAbove(target) : indexBelow(target); row.isValid();
             row = up ? indexAbove(row) : indexBelow(row))
            if (row.flags() & Qt::ItemIsSelectable)
                return row;
    return currentIndex();
}

void VLHistoryCommitDetailOutlineView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp) &&
        !(event->modifiers() & ~Qt::KeypadModifier)) {
        pageThroughRows(event->key() == Qt::Key_PageDown);
        return;
    }
    KDItemViewActions<QTreeWidget>::keyPressEvent(event);
    // Home and End go to the first and the last file, yet the pane runs on from the commit's
    // header above the one to the open diff below the other: they show those ends.
    if (event->key() == Qt::Key_Home)
        scrollToTop();
    else if (event->key() == Qt::Key_End)
        scrollToBottom();
}

void VLHistoryCommitDetailOutlineView::pageThroughRows(bool isDownward)
{
    // An open diff may run for pages, and the cursor goes from file row to file row: moving it a
    // page jumped over the lines between. The pane scrolls a page as a text does, and the cursor
    // goes to the file whose rows the pane then starts with.
    verticalScrollBar()->triggerAction(isDownward ? QAbstractSlider::SliderPageStepAdd
                                                  : QAbstractSlider::SliderPageStepSub);
    const auto fileRowFrom = [this](QModelIndex row, bool isUpward) {
        while (row.isValid() && !(row.flags() & Qt::ItemIsSelectable))
            row = isUpward ? indexAbove(row) : indexBelow(row);
        return row;
    };
    const QModelIndex top = indexAt(QPoint(0, 0));
    QModelIndex row = fileRowFrom(top, true);
    if (!row.isValid())
        row = fileRowFrom(top, false);
    if (!row.isValid() || row == currentIndex())
        return;
    // The pane stays where it was paged to.
    const bool autoScrolls = hasAutoScroll();
    setAutoScroll(false);
    selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    setAutoScroll(autoScrolls);
}

// The chunk cells draw no background of their own, so that a theme's shows under their lines
// whatever the palette (light text of a dark theme on a light outline otherwise). A chunk header's
// band goes on across the indentation too, so that it runs the row's width like the lines below.
void VLHistoryCommitDetailOutlineView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    if (const Item item = itemOfTreeItem(itemFromIndex(index))) {
        if (item->type() == VLHistoryCommitDetailItemType::DiffChunkContent)
            painter->fillRect(option.rect, VLViewStyles::repository().diff().backgroundColor);
        else if (item->type() == VLHistoryCommitDetailItemType::DiffChunkHeader)
            painter->fillRect(option.rect, VLViewStyles::repository().diff().chunkHeaderBackgroundColor);
    }
    KDItemViewActions<QTreeWidget>::drawRow(painter, option, index);
}

// A theme's font changes the diff lines' heights; its colours only need a repaint (the chunk
// headers' labels take theirs themselves).
void VLHistoryCommitDetailOutlineView::viewStylesDidChange()
{
    m_rowHeightCache.clear();
    for (auto entry = m_items.cbegin(); entry != m_items.cend(); ++entry)
        if (entry.value()->type() == VLHistoryCommitDetailItemType::DiffChunkContent)
            updateHeightOfTreeItem(entry.key());
    scheduleDelayedItemsLayout();
    viewport()->update();
}

bool VLHistoryCommitDetailOutlineView::heightDependsOnWidth(const VLHistoryCommitDetailItem& item)
{
    switch (item.type()) {
    case VLHistoryCommitDetailItemType::Header:
    case VLHistoryCommitDetailItemType::Message:
    case VLHistoryCommitDetailItemType::DiffHeader:
    case VLHistoryCommitDetailItemType::DiffChunkContent:
    case VLHistoryCommitDetailItemType::DiffImage:
        return true;
    default:
        return false;
    }
}

void VLHistoryCommitDetailOutlineView::historyCommitDetailItemControllerDidReloadItems(
    VLHistoryCommitDetailItemController*)
{
    reloadAllItems();
}

void VLHistoryCommitDetailOutlineView::historyCommitDetailItemControllerDidDeleteItems(
    VLHistoryCommitDetailItemController*, const QList<qsizetype>& indexes, const Item& parent)
{
    QTreeWidgetItem* parentTreeItem = parent ? treeItemForItem(parent) : invisibleRootItem();
    if (!parentTreeItem)
        return;
    for (auto index = indexes.crbegin(); index != indexes.crend(); ++index) {
        QTreeWidgetItem* treeItem = parentTreeItem->child(int(*index));
        if (!treeItem)
            continue;
        forgetTreeItem(treeItem);
        delete parentTreeItem->takeChild(int(*index));
    }
}

void VLHistoryCommitDetailOutlineView::historyCommitDetailItemControllerDidInsertItems(
    VLHistoryCommitDetailItemController*, const QList<qsizetype>& indexes, const Item& parent)
{
    QTreeWidgetItem* parentTreeItem = parent ? treeItemForItem(parent) : invisibleRootItem();
    if (!parentTreeItem)
        return;
    const QList<Item>& children = parent ? parent->childItems() : m_itemController->items();
    int depth = 0;
    for (const QTreeWidgetItem* ancestor = parent ? parentTreeItem : nullptr; ancestor;
         ancestor = ancestor->parent())
        ++depth;
    m_treeItems.reserve(m_treeItems.size() + indexes.size());
    m_items.reserve(m_items.size() + indexes.size());
    // Runs of consecutive indexes go in at once.
    for (qsizetype start = 0; start < indexes.size();) {
        qsizetype end = start + 1;
        while (end < indexes.size() && indexes[end] == indexes[end - 1] + 1)
            ++end;
        QList<QTreeWidgetItem*> treeItems;
        for (qsizetype position = start; position < end; ++position)
            treeItems.append(makeTreeItem(children[indexes[position]], depth));
        parentTreeItem->insertChildren(int(indexes[start]), treeItems);
        for (QTreeWidgetItem* treeItem : treeItems)
            placeCell(treeItem);
        start = end;
    }
    makeVisibleCells();
}

void VLHistoryCommitDetailOutlineView::historyCommitDetailItemControllerDidUpdateItems(
    VLHistoryCommitDetailItemController*, const QList<Item>& formerItems)
{
    for (const Item& former : formerItems) {
        QTreeWidgetItem* treeItem = treeItemForItem(former);
        if (!treeItem)
            continue;
        const int index = indexOfTopLevelItem(treeItem);
        if (index < 0 || index >= m_itemController->items().size())
            continue;
        const Item& item = m_itemController->items()[index];
        m_treeItems.remove(former.get());
        m_treeItems.insert(item.get(), treeItem);
        m_items.insert(treeItem, item);
        removeItemWidget(treeItem, 0);
        placeCell(treeItem);
    }
    makeVisibleCells();
}

void VLHistoryCommitDetailOutlineView::historyCommitDetailItemControllerDidChangeItems(
    VLHistoryCommitDetailItemController*)
{
    updateHeaderCell();
}

VLHistoryCommitActionView* VLHistoryCommitDetailOutlineView::actionView() const
{
    return static_cast<VLHistoryCommitActionView*>(m_actionView.data());
}

QList<VLHistoryCommitDetailOutlineView::Item> VLHistoryCommitDetailOutlineView::selectedFileItems() const
{
    QList<Item> items;
    for (const Item& item : m_itemController->allChangesetEntryItems())
        if (QTreeWidgetItem* treeItem = treeItemForItem(item); treeItem && treeItem->isSelected())
            items.append(item);
    return items;
}

QList<VLHistoryCommitDetailOutlineView::Item> VLHistoryCommitDetailOutlineView::affectedFileItems() const
{
    const QTreeWidgetItem* clicked = itemFromIndex(clickedIndex());
    if (!clicked || clicked->isSelected())
        return selectedFileItems();
    const Item item = itemOfTreeItem(clicked);
    if (!item || item->type() != VLHistoryCommitDetailItemType::ChangesetItem)
        return {};
    return {item};
}

QStringList VLHistoryCommitDetailOutlineView::mimeTypes() const
{
    return {QStringLiteral("com.kadrano.velto.patchFile")};
}

QMimeData* VLHistoryCommitDetailOutlineView::mimeData(const QList<QTreeWidgetItem*>& treeItems) const
{
    QList<Item> items;
    for (const QTreeWidgetItem* treeItem : treeItems)
        if (const Item item = itemOfTreeItem(treeItem);
            item && item->type() == VLHistoryCommitDetailItemType::ChangesetItem)
            items.append(item);
    return m_dragDataProvider && !items.isEmpty() ? m_dragDataProvider(items) : nullptr;
}

void VLHistoryCommitDetailOutlineView::setAllFileItemsExpanded(bool expanded)
{
    for (const Item& item : m_itemController->allChangesetEntryItems())
        if (QTreeWidgetItem* treeItem = treeItemForItem(item))
            treeItem->setExpanded(expanded);
    updateHeaderCell();
}

void VLHistoryCommitDetailOutlineView::updateHeaderCell()
{
    const Item header = m_itemController->changesetHeaderItem();
    QTreeWidgetItem* headerTreeItem = header ? treeItemForItem(header) : nullptr;
    auto* cell = headerTreeItem
                     ? qobject_cast<VLHistoryCommitChangesetHeaderCellView*>(itemWidget(headerTreeItem, 0))
                     : nullptr;
    if (!cell)
        return;
    const QList<Item> files = m_itemController->allChangesetEntryItems();
    bool allExpanded = !files.isEmpty();
    for (const Item& file : files)
        if (QTreeWidgetItem* treeItem = treeItemForItem(file); treeItem && !treeItem->isExpanded()) {
            allExpanded = false;
            break;
        }
    cell->setHasChangesetItems(!files.isEmpty());
    cell->setAllItemsExpanded(allExpanded);
    // Rows the search hides read as hidden, not missing: another pane's search may hold the field.
    cell->setFilesShown(files.size(), m_itemController->searchFilePattern());
}

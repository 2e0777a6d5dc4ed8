#include "VLDiffItemTableView.h"

#include "Error.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffEmptyCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffItemController.h"
#include "VLDiffItemTableViewDelegate.h"
#include "VLDiffViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

#include <QHeaderView>

VLDiffItemTableView::VLDiffItemTableView(const std::shared_ptr<VLGitRepository>& repository, QWidget* parent)
    : QTableWidget(0, 1, parent)
    , m_diffItemController(std::make_shared<VLDiffItemController>(repository))
{
    m_diffItemController->setDelegate(this);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A table's Tab walks its cells, round and round: Tab leaves the diff instead.
    setTabKeyNavigation(false);
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr, [this](const Notification&) {
            m_rowHeightCache.clear();
            VLViewStyles::repository().diff().applyColorsToView(*this);
            updateRowHeights();
        });
    VLViewStyles::repository().diff().applyColorsToView(*this);
}

VLDiffItemTableView::~VLDiffItemTableView()
{
    m_diffItemController->setDelegate(nullptr);
}

void VLDiffItemTableView::performChunkCommand(VLDiffChunkCommandKind kind, qsizetype chunkIndex)
{
    const std::optional<ZODivDiff>& diff = m_diffItemController->diff();
    const int row = rowOfChunkHeaderAtIndex(chunkIndex);
    if (m_showsError || !diff || row < 0 || !m_delegate)
        return;
    const auto command =
        VLDiffChunkCommand::commandWithKind(kind, m_diffItemController->diffMode(), *diff, chunkIndex,
                                            m_diffItemController->items()[row]->selectedLineIndexes(),
                                            m_diffItemController->ignoresWhitespaceChanges());
    if (command)
        m_delegate->diffItemTableViewDidRequestChunkCommand(this, *command);
}

int VLDiffItemTableView::rowOfChunkHeaderAtIndex(qsizetype chunkIndex) const
{
    const auto& items = m_diffItemController->items();
    for (int row = 0; row < int(items.size()); ++row) {
        if (items[row]->isChunkHeaderType() && items[row]->diffChunkIndex() == chunkIndex)
            return row;
    }
    return -1;
}

void VLDiffItemTableView::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    updateRowHeights();
}

void VLDiffItemTableView::diffItemControllerDidReloadItems(VLDiffItemController*)
{
    reloadTable();
    scrollToTop();
    if (m_delegate)
        m_delegate->diffItemTableViewDidUpdateItems(this);
}

void VLDiffItemTableView::diffItemControllerWillChangeItems(VLDiffItemController*)
{
    setUpdatesEnabled(false);
}

void VLDiffItemTableView::diffItemControllerDidDeleteItemsAtIndexes(VLDiffItemController*,
                                                                    const QList<qsizetype>& indexes)
{
    if (m_showsError)
        return;
    for (auto it = indexes.crbegin(); it != indexes.crend(); ++it)
        removeRow(int(*it));
}

void VLDiffItemTableView::diffItemControllerDidInsertItemsAtIndexes(VLDiffItemController*,
                                                                    const QList<qsizetype>& indexes)
{
    if (m_showsError)
        return;
    for (const qsizetype index : indexes) {
        insertRow(int(index));
        makeCellForRow(int(index));
        updateHeightOfRow(int(index));
    }
}

void VLDiffItemTableView::diffItemControllerDidChangeItems(VLDiffItemController*)
{
    // The error row stood for every row; the rows come back whole.
    if (m_showsError)
        reloadTable();
    setUpdatesEnabled(true);
    if (m_delegate)
        m_delegate->diffItemTableViewDidUpdateItems(this);
}

void VLDiffItemTableView::diffItemControllerDidFailReloading(VLDiffItemController*, const ErrorPtr& error)
{
    showError(error);
    if (m_delegate)
        m_delegate->diffItemTableViewDidUpdateItems(this);
}

void VLDiffItemTableView::diffChunkContentCellViewDidChangeLineSelection(VLDiffChunkContentCellView* cell,
                                                                         const QSet<qsizetype>& selection)
{
    for (int row = 1; row < rowCount(); ++row) {
        if (cellWidget(row, 0) != cell)
            continue;
        const auto& items = m_diffItemController->items();
        if (row < items.size()) {
            items[row]->setSelectedLineIndexes(selection);
            items[row - 1]->setSelectedLineIndexes(selection);
        }
        if (auto* header = qobject_cast<VLDiffChunkHeaderCellView*>(cellWidget(row - 1, 0))) {
            header->setUsesSingleLineSelectionMode(!selection.isEmpty());
            header->reloadView();
        }
        return;
    }
}

void VLDiffItemTableView::reloadTable()
{
    m_showsError = false;
    clearContents();
    setRowCount(int(m_diffItemController->items().size()));
    for (int row = 0; row < rowCount(); ++row)
        makeCellForRow(row);
    updateRowHeights();
}

void VLDiffItemTableView::showError(const ErrorPtr& error)
{
    m_showsError = true;
    clearContents();
    setRowCount(1);
    auto* cell = new VLDiffEmptyCellView;
    cell->setError(error);
    setCellWidget(0, 0, cell);
    setRowHeight(0, cell->heightAtWidth(viewport()->width()));
}

void VLDiffItemTableView::makeCellForRow(int row)
{
    const std::shared_ptr<VLDiffItem>& item = m_diffItemController->items()[row];
    const ZODivDiffChunk* chunk = item->diffChunk();
    switch (item->type()) {
    case VLDiffItemType::DiffHeader:
        if (item->diff()) {
            auto* cell = new VLDiffHeaderCellView;
            cell->setDiff(*item->diff());
            cell->setShowDiffHandler([this] {
                m_diffItemController->setShowsLargeDiffs(true);
                m_diffItemController->reload();
            });
            setCellWidget(row, 0, cell);
        }
        break;
    case VLDiffItemType::ChunkHeader:
        if (chunk) {
            auto* cell = new VLDiffChunkHeaderCellView;
            cell->setDiffChunk(*chunk);
            cell->setDiffMode(qint64(m_diffItemController->diffMode()));
            cell->setUsesSingleLineSelectionMode(!item->selectedLineIndexes().isEmpty());
            cell->setEditable(m_editable);
            cell->reloadView();
            // The item, not the row: rows move as chunks above come and go.
            const std::weak_ptr<VLDiffItem> weakItem = item;
            auto perform = [this, weakItem](VLDiffChunkCommandKind kind) {
                if (const auto item = weakItem.lock())
                    performChunkCommand(kind, item->diffChunkIndex());
            };
            connect(cell, &VLDiffChunkHeaderCellView::discardChunk, this,
                    [perform] { perform(VLDiffChunkCommandKind::Discard); });
            connect(cell, &VLDiffChunkHeaderCellView::stageChunk, this,
                    [perform] { perform(VLDiffChunkCommandKind::Stage); });
            connect(cell, &VLDiffChunkHeaderCellView::unstageChunk, this,
                    [perform] { perform(VLDiffChunkCommandKind::Unstage); });
            setCellWidget(row, 0, cell);
        }
        break;
    case VLDiffItemType::ChunkContent:
        if (chunk) {
            auto* cell = new VLDiffChunkContentCellView;
            cell->setDiffChunk(*chunk);
            cell->setDelegate(this);
            cell->setEditable(m_editable);
            QSet<qsizetype> selection = item->selectedLineIndexes();
            if (!cell->canApplyLineSelection(selection)) {
                selection.clear();
                item->setSelectedLineIndexes({});
                if (row > 0)
                    m_diffItemController->items()[row - 1]->setSelectedLineIndexes({});
            }
            cell->setLineSelection(selection);
            cell->reloadView();
            setCellWidget(row, 0, cell);
        }
        break;
    case VLDiffItemType::EmptyDiff: {
        auto* cell = new VLDiffEmptyCellView;
        cell->setIgnoresWhitespaceChanges(m_diffItemController->ignoresWhitespaceChanges());
        setCellWidget(row, 0, cell);
        break;
    }
    default:
        break;
    }
}

void VLDiffItemTableView::updateHeightOfRow(int row)
{
    const auto& items = m_diffItemController->items();
    if (row >= items.size())
        return;
    const VLDiffItem& item = *items[row];
    const qreal width = viewport()->width();
    qreal height = 0;
    if (item.isDiffHeaderType() && item.diff())
        height = VLDiffHeaderCellView::sizeWithDiff(*item.diff(), width).height();
    else if (item.isChunkHeaderType())
        height = VLDiffChunkHeaderCellView::height;
    else if (item.isChunkContentType() && item.diffChunk())
        height = m_rowHeightCache.rowHeightForDiffChunk(*item.diffChunk(), width);
    else if (item.isEmptyDiffType())
        height = VLDiffEmptyCellView::height;
    setRowHeight(row, VLDiffChunkContentCellView::rowHeightInTable(height, *this));
}

void VLDiffItemTableView::updateRowHeights()
{
    if (m_showsError) {
        if (const auto* cell = qobject_cast<const VLDiffEmptyCellView*>(cellWidget(0, 0)))
            setRowHeight(0, cell->heightAtWidth(viewport()->width()));
        return;
    }
    for (int row = 0; row < rowCount(); ++row)
        updateHeightOfRow(row);
}

void VLDiffItemTableView::setLineSelectionOfChunk(qsizetype chunkIndex, const QSet<qsizetype>& selection)
{
    const int row = rowOfChunkHeaderAtIndex(chunkIndex);
    const auto& items = m_diffItemController->items();
    if (row < 0 || row + 1 >= items.size())
        return;
    items[row]->setSelectedLineIndexes(selection);
    items[row + 1]->setSelectedLineIndexes(selection);
    if (auto* header = qobject_cast<VLDiffChunkHeaderCellView*>(cellWidget(row, 0))) {
        header->setUsesSingleLineSelectionMode(!selection.isEmpty());
        header->reloadView();
    }
    if (auto* content = qobject_cast<VLDiffChunkContentCellView*>(cellWidget(row + 1, 0)))
        content->setLineSelection(selection);
}

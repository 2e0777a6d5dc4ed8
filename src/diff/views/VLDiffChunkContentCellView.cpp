#include "VLDiffChunkContentCellView.h"

#include "VLDiffChunkContentView.h"
#include "VLDiffChunkView.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTreeView>
#include <QWheelEvent>
#include <cmath>

VLDiffChunkContentCellView::VLDiffChunkContentCellView(QWidget* parent)
    : QWidget(parent)
    , m_chunkView(new VLDiffChunkView(this))
    , m_scrollBar(new QScrollBar(Qt::Vertical, this))
{
    m_scrollBar->hide();
    connect(m_scrollBar, &QScrollBar::valueChanged, this, [this](int value) { m_chunkView->move(0, -value); });
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_chunkView->setSelectionHandler([this](const QSet<qsizetype>& selection) {
        m_selectedLineIndexes = selection;
        if (m_delegate)
            m_delegate->diffChunkContentCellViewDidChangeLineSelection(this, selection);
    });
    connect(m_chunkView->contentView(), &VLDiffChunkContentView::heightDidChange, this,
            &VLDiffChunkContentCellView::layoutChunkView);
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr,
        [this](const Notification&) { reloadView(); });
}

void VLDiffChunkContentCellView::setDiffChunk(const std::optional<ZODivDiffChunk>& diffChunk)
{
    m_diffChunk = diffChunk;
    m_chunkView->setDiffChunk(diffChunk);
}

void VLDiffChunkContentCellView::setEditable(bool editable)
{
    m_editable = editable;
    m_chunkView->setSelectable(editable && m_diffChunk && !m_diffChunk->isSubmodulePointer() &&
                              !m_diffChunk->isLFSPointer());
}

void VLDiffChunkContentCellView::setLineSelection(const QSet<qsizetype>& selection)
{
    m_selectedLineIndexes = selection;
    m_chunkView->setLineSelection(selection);
}

bool VLDiffChunkContentCellView::canApplyLineSelection(const QSet<qsizetype>& selection) const
{
    const qsizetype count = m_diffChunk ? m_diffChunk->lines().size() : 0;
    return std::all_of(selection.begin(), selection.end(),
                       [count](qsizetype index) { return index >= 0 && index < count; });
}

void VLDiffChunkContentCellView::reloadView()
{
    setEditable(m_editable);
    m_chunkView->reloadView();
    layoutChunkView();
    // A reload clears what the views show; the kept selection is what commands act on.
    m_chunkView->setLineSelection(m_selectedLineIndexes);
}

qreal VLDiffChunkContentCellView::heightWithDiffChunk(const ZODivDiffChunk& diffChunk, qreal width)
{
    return VLDiffChunkView::heightWithDiffChunk(diffChunk, width);
}

int VLDiffChunkContentCellView::heightForWidth(int width) const
{
    return m_chunkView->heightForWidth(width);
}

int VLDiffChunkContentCellView::rowHeightInTable(qreal chunkHeight, const QTableView& table)
{
    return rowHeightInView(chunkHeight, table.verticalHeader()->maximumSectionSize(), table);
}

int VLDiffChunkContentCellView::rowHeightInTree(qreal chunkHeight, const QTreeView& tree)
{
    // A tree keeps each row's height in 16 bits: a taller row is drawn at what is left past
    // a multiple of 65,536 pixels.
    constexpr int tallestTreeRow = 32767;
    return rowHeightInView(chunkHeight, tallestTreeRow, tree);
}

int VLDiffChunkContentCellView::rowHeightInView(qreal chunkHeight, int tallestRow, const QAbstractItemView& view)
{
    const int height = int(std::ceil(chunkHeight));
    // Never so low that the lines could not be read, while the view is not laid out yet.
    constexpr int lowestScrollingHeight = 200;
    return height <= tallestRow ? height : std::max(view.viewport()->height(), lowestScrollingHeight);
}

void VLDiffChunkContentCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChunkView();
}

void VLDiffChunkContentCellView::wheelEvent(QWheelEvent* event)
{
    // The table scrolls until the cell's edge ahead is in sight, so that the lines and the scroll
    // bar show whole; then the lines scroll, and at their end the table again.
    const QWidget* around = parentWidget();
    const QRect shown = around ? QRect(mapTo(around, QPoint()), size()) : rect();
    const bool edgeAheadShown = !around || (event->angleDelta().y() < 0 ? shown.bottom() <= around->rect().bottom()
                                                                        : shown.top() >= 0);
    if (m_scrollBar->isVisible() && edgeAheadShown)
        QApplication::sendEvent(m_scrollBar, event);
    else
        event->ignore();
}

void VLDiffChunkContentCellView::layoutChunkView()
{
    const int fullHeight = m_chunkView->heightForWidth(width());
    if (fullHeight <= height()) {
        m_scrollBar->hide();
        m_chunkView->setGeometry(rect());
        return;
    }
    const int barWidth = m_scrollBar->sizeHint().width();
    const int chunkWidth = std::max(width() - barWidth, 0);
    // A widget is at most 16,777,215 pixels tall, and one of that height counts as unbounded in its
    // layout, which gave the gutter one line's height and the text 524,287 pixels; lines further
    // down than the tallest widget are not shown.
    const int chunkHeight = std::min(m_chunkView->heightForWidth(chunkWidth), QWIDGETSIZE_MAX - 1);
    m_scrollBar->setGeometry(chunkWidth, 0, barWidth, height());
    m_scrollBar->setRange(0, std::max(chunkHeight - height(), 0));
    m_scrollBar->setPageStep(height());
    m_scrollBar->setSingleStep(std::max(fontMetrics().lineSpacing(), 1));
    m_scrollBar->show();
    m_chunkView->setGeometry(0, -m_scrollBar->value(), chunkWidth, chunkHeight);
}

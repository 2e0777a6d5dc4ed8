/*
 * Joins a gutter and a text view in one row and keeps them in step. The gutter asks this class, as
 * its delegate, where each line of text lies, and reports the selections made with the mouse,
 * which are passed to the text and then to the handler. The gutter caches those rectangles, so
 * whatever moves the lines has to clear the cache. The chunk's height is the larger of the two
 * parts' heights.
 */
#include "VLDiffChunkView.h"

#include "VLDiffChunkContentView.h"
#include "VLDiffChunkLineNumbersView.h"

#include <QHBoxLayout>
#include <cmath>

VLDiffChunkView::VLDiffChunkView(QWidget* parent)
    : QWidget(parent)
    , m_lineNumbersView(new VLDiffChunkLineNumbersView(this))
    , m_contentView(new VLDiffChunkContentView(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_lineNumbersView, 0, Qt::AlignTop);
    layout->addWidget(m_contentView, 1, Qt::AlignTop);
    m_lineNumbersView->setDelegate(this);
    // The gutter keeps the text's line rectangles, which a line shown for the first time moves.
    connect(m_contentView, &VLDiffChunkContentView::heightDidChange, this, [this] {
        m_lineNumbersView->clearLineToRectMapping();
        m_lineNumbersView->update();
        updateGeometry();
    });
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void VLDiffChunkView::setDiffChunk(const std::optional<ZODivDiffChunk>& diffChunk)
{
    // The gutter only stores the chunk here and recomputes its columns in reloadView(), so a new
    // chunk needs that call afterwards.
    m_diffChunk = diffChunk;
    m_lineNumbersView->setDiffChunk(diffChunk);
    m_contentView->setDiffChunk(diffChunk);
}

void VLDiffChunkView::setSelectable(bool selectable)
{
    m_lineNumbersView->setSelectable(selectable);
}

void VLDiffChunkView::reloadView()
{
    // The text goes first because the gutter takes its line rectangles from it.
    m_contentView->reloadView();
    m_lineNumbersView->reloadView();
    updateGeometry();
}

void VLDiffChunkView::setLineSelection(const QSet<qsizetype>& selection)
{
    // The gutter's setter neither repaints nor calls the delegate, so the repaint and the text's
    // copy are made here; the selection handler stays silent.
    m_lineNumbersView->setLineSelection(selection);
    m_lineNumbersView->update();
    m_contentView->setSelectedLines(selection);
}

void VLDiffChunkView::setCursorLineIndex(qsizetype index)
{
    // The two parts mark "no line" differently: -1 becomes notFound for the gutter, while the text
    // gets the -1 itself.
    m_lineNumbersView->setCursorLineIndex(index < 0 ? VLDiffChunkLineNumbersView::notFound : index);
    m_contentView->setCursorLineIndex(index);
}

qreal VLDiffChunkView::heightWithDiffChunk(const ZODivDiffChunk& diffChunk, qreal width)
{
    const QSizeF gutter = VLDiffChunkLineNumbersView::minimumSizeWithDiffChunk(diffChunk);
    // The text wraps in what the gutter leaves: at width 400 with a gutter 40 wide and 90 high,
    // the text is measured at 360, and a text height of 120 wins.
    return qMax(gutter.height(),
                VLDiffChunkContentView::heightWithDiffChunk(diffChunk, width - gutter.width()));
}

int VLDiffChunkView::heightForWidth(int width) const
{
    if (!m_diffChunk)
        return 0;
    // The text's share comes from the content view, which measures a width only once.
    const QSizeF gutter = VLDiffChunkLineNumbersView::minimumSizeWithDiffChunk(*m_diffChunk);
    return qMax(int(std::ceil(gutter.height())), m_contentView->heightForWidth(width - int(gutter.width())));
}

void VLDiffChunkView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Wrapped lines move with the width.
    m_lineNumbersView->clearLineToRectMapping();
    // Both parts take the row's full height, so the shorter one also reaches the bottom.
    m_lineNumbersView->setFixedHeight(height());
    m_contentView->setFixedHeight(height());
}

QRectF VLDiffChunkView::diffChunkLineNumbersViewDrawingRectForLineContentAtIndex(VLDiffChunkLineNumbersView*,
                                                                                 qsizetype index)
{
    return m_contentView->drawingRectForLineAtIndex(index);
}

void VLDiffChunkView::diffChunkLineNumbersViewDidSelectLinesAtIndexes(VLDiffChunkLineNumbersView*,
                                                                      const QSet<qsizetype>& indexes)
{
    m_contentView->selectLinesAtIndexes(indexes);
}

void VLDiffChunkView::diffChunkLineNumbersViewDidDeselectLinesAtIndexes(VLDiffChunkLineNumbersView*,
                                                                        const QSet<qsizetype>& indexes)
{
    m_contentView->deselectLinesAtIndexes(indexes);
}

void VLDiffChunkView::diffChunkLineNumbersViewDidChangeLineSelection(VLDiffChunkLineNumbersView*,
                                                                     const QSet<qsizetype>& selection)
{
    // The handler is optional; an empty std::function would throw when called.
    if (m_selectionHandler)
        m_selectionHandler(selection);
}

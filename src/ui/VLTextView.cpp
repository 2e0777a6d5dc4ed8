/*
 * Treats each block of the document as one logical line and caches its rectangle when it is first
 * asked for. A change of the text empties the cache at once, while a change of width is noticed
 * only at the next request for a rectangle.
 */
#include "VLTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

VLTextView::VLTextView(QWidget* parent)
    : QTextEdit(parent)
{
    connect(document(), &QTextDocument::contentsChanged, this, &VLTextView::clearLineCache);
}

int VLTextView::totalNumberOfLines() const
{
    const QTextDocument* text = document();
    if (text->isEmpty())
        return 0;
    const int blocks = text->blockCount();
    // A block's length includes its separator, so 1 means an empty last block: "a" with a final
    // line break has two blocks and counts as 1 line, while "a", a break and "b" count as 2.
    return text->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

double VLTextView::lineHeight() const
{
    if (document()->isEmpty())
        return 0;
    const QTextLayout* layout = document()->firstBlock().layout();
    // A block that has not been laid out yet has no line fragments, and lineAt(0) would then be
    // out of range.
    return layout && layout->lineCount() > 0 ? layout->lineAt(0).height() : 0;
}

QList<double> VLTextView::lineHeights() const
{
    QList<double> heights;
    const int count = totalNumberOfLines();
    heights.reserve(count);
    for (int index = 0; index < count; ++index)
        heights << rectForLineAtIndex(index).height();
    return heights;
}

QRectF VLTextView::rectForLineAtIndex(int index) const
{
    if (index < 0 || index >= totalNumberOfLines())
        return {};
    // Wrapping follows the width, so rectangles measured at another width are stale.
    if (viewport()->width() != m_cacheWidth) {
        m_lineRects.clear();
        m_cacheWidth = viewport()->width();
    }
    if (const auto cached = m_lineRects.constFind(index); cached != m_lineRects.cend())
        return *cached;
    const QTextBlock block = document()->findBlockByNumber(index);
    const QRectF rect = document()->documentLayout()->blockBoundingRect(block);
    m_lineRects.insert(index, rect);
    return rect;
}

// Hides QWidget::update(), which is not virtual: a call through a base class pointer repaints
// without clearing the cache.
void VLTextView::update()
{
    clearLineCache();
    viewport()->update();
}

void VLTextView::clearLineCache()
{
    m_lineRects.clear();
    m_cacheWidth = viewport()->width();
}

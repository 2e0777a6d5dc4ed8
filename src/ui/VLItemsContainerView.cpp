/*
 * Keeps a list of child widgets and rebuilds one box layout from it whenever the list, the padding
 * or the options change. Each setter stores its value and calls relayout(), which empties the
 * layout and fills it again from m_subviews, so the order of that list is the order on screen.
 */
#include "VLItemsContainerView.h"

#include "Assert.h"
#include "KDLayoutAdditions.h"

#include <QBoxLayout>

VLItemsContainerView::VLItemsContainerView(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    relayout();
}

void VLItemsContainerView::setLayoutOptionsMask(int mask)
{
    m_layoutOptionsMask = mask;
    relayout();
}

void VLItemsContainerView::setPadding(const QSize& padding)
{
    m_padding = padding;
    relayout();
}

void VLItemsContainerView::addSubview(QWidget* subview)
{
    VL_PARAMETER_ASSERT(subview, "subview");
    subview->setParent(this);
    m_subviews << subview;
    relayout();
}

void VLItemsContainerView::setSubviews(const QList<QWidget*>& subviews)
{
    // The old subviews go first, so the given list must not contain one of them.
    removeAllSubviews();
    for (QWidget* subview : subviews)
        addSubview(subview);
}

void VLItemsContainerView::removeAllSubviews()
{
    // Emptied before relayout() runs, which would otherwise add the removed widgets again.
    m_subviews.clear();
    KDRemoveAllLayoutItems(m_layout, true);
    relayout();
}

void VLItemsContainerView::relayout()
{
    KDRemoveAllLayoutItems(m_layout, false);
    const bool vertical = m_layoutOptionsMask & Vertical;
    const int gap = vertical ? m_padding.height() : m_padding.width();
    const bool tiesStart = m_layoutOptionsMask & (vertical ? FirstItemToTop : FirstItemToLeft);
    const bool tiesEnd = m_layoutOptionsMask & (vertical ? LastItemToBottom : LastItemToRight);
    m_layout->setDirection(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_layout->setSpacing(gap);
    // With padding 8x4 and Vertical | FirstItemToTop, the gap is 4, the margins are 4 at the top
    // and 0 elsewhere, and a stretch after the last item takes the free space.
    m_layout->setContentsMargins(vertical ? QMargins(0, tiesStart ? gap : 0, 0, tiesEnd ? gap : 0)
                                          : QMargins(tiesStart ? gap : 0, 0, tiesEnd ? gap : 0, 0));

    int largestExtent = 0;
    for (QWidget* subview : m_subviews) {
        const QSize hint = subview->sizeHint();
        // Measured along the layout's direction: hints 20, 50 and 35 wide give each widget of an
        // EqualSize row a minimum width of 50.
        largestExtent = std::max(largestExtent, vertical ? hint.height() : hint.width());
    }
    if (!tiesStart)
        m_layout->addStretch();
    const Qt::Alignment alignment = vertical ? Qt::AlignHCenter : Qt::AlignVCenter;
    for (QWidget* subview : m_subviews) {
        if (m_layoutOptionsMask & EqualSize) {
            if (vertical)
                subview->setMinimumHeight(largestExtent);
            else
                subview->setMinimumWidth(largestExtent);
        }
        m_layout->addWidget(subview, 0, alignment);
        subview->show();
    }
    if (!tiesEnd)
        m_layout->addStretch();
    updateGeometry();
}

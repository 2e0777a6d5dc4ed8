/*
 * Lays out ref badges left to right in wrapping rows. Setters for the items and limits only record
 * their input; `updateSubviews` then recreates the badge widgets and places them by `badgeRects`.
 * The height and minimum size queries measure with a temporary badge instead, so they leave the
 * shown badges alone.
 */
#include "VLRefBadgesView.h"

#include "VLBadgeView.h"

#include <QResizeEvent>

namespace {

constexpr int HorizontalSpacing = 4;
constexpr int VerticalSpacing = 2;

} // namespace

VLRefBadgesView::VLRefBadgesView(QWidget* parent)
    : QWidget(parent)
{
}

std::unique_ptr<VLRefBadgesView>
VLRefBadgesView::refBadgesViewWithRefBadgeItems(const QList<std::shared_ptr<VLRefBadgeItem>>& items)
{
    auto view = std::make_unique<VLRefBadgesView>();
    view->setRefBadgeItems(items);
    view->updateSubviews();
    return view;
}

void VLRefBadgesView::setRefBadgeItems(const QList<std::shared_ptr<VLRefBadgeItem>>& items)
{
    m_refBadgeItems = items;
    m_itemsChanged = true;
}

void VLRefBadgesView::setPreferredMaxLayoutWidth(int width)
{
    // Needs no changed flag, since `updateSubviews` compares the resulting width with the one last
    // laid out.
    m_preferredMaxLayoutWidth = width;
}

void VLRefBadgesView::setPreferredMaxLayoutHeight(int height)
{
    m_preferredMaxLayoutHeight = height;
    // The height is compared with nothing later, so the flag is what forces the next rebuild.
    m_itemsChanged = true;
}

void VLRefBadgesView::setSelected(bool selected)
{
    m_selected = selected;
    // Applied to the existing badges at once; `updateSubviews` passes the stored state to those it
    // makes later.
    for (VLBadgeView* badge : m_badgeViews)
        badge->setSelected(selected);
}

int VLRefBadgesView::layoutWidth() const
{
    return m_preferredMaxLayoutWidth > 0 ? m_preferredMaxLayoutWidth : width();
}

// With 100 available, badges of 60x16, 50x16 and 30x16 go to (0,0), (0,18) and (54,18): the second
// would end at 64 + 50 = 114 and wraps. The content is then 84x34. A maximum height of 30 stops at
// the second badge, as 18 + 16 = 34, and leaves 60x16. No sizes leave the content invalid, at -1
// by -1.
QList<QRect> VLRefBadgesView::badgeRects(const QList<QSize>& sizes, int available, QSize* content) const
{
    QList<QRect> rects;
    QPoint origin;
    int rowHeight = 0;
    *content = QSize();
    for (QSize size : sizes) {
        // A badge wider than a whole row is narrowed to it, as wrapping could not make it fit.
        if (available > 0)
            size.setWidth(std::min(size.width(), available));
        // The first badge of a row never wraps, which would only leave an empty row above it.
        if (origin.x() > 0 && available > 0 && origin.x() + size.width() > available) {
            origin = QPoint(0, origin.y() + rowHeight + VerticalSpacing);
            rowHeight = 0;
        }
        if (m_preferredMaxLayoutHeight > 0 && origin.y() + size.height() > m_preferredMaxLayoutHeight)
            break;
        rects << QRect(origin, size);
        rowHeight = std::max(rowHeight, size.height());
        *content = content->expandedTo(QSize(origin.x() + size.width(), origin.y() + rowHeight));
        origin.rx() += size.width() + HorizontalSpacing;
    }
    return rects;
}

void VLRefBadgesView::updateSubviews()
{
    const int available = layoutWidth();
    if (!m_itemsChanged && available == m_laidOutWidth)
        return;
    m_itemsChanged = false;
    m_laidOutWidth = available;
    // The old badges are deleted here, so pointers taken earlier from `badgeViews` dangle after a
    // rebuild.
    qDeleteAll(m_badgeViews);
    m_badgeViews.clear();
    QList<QSize> sizes;
    for (const std::shared_ptr<VLRefBadgeItem>& item : m_refBadgeItems) {
        auto* badge = new VLBadgeView(this);
        badge->setItem(item);
        badge->setSelected(m_selected);
        sizes << badge->sizeHint();
        m_badgeViews << badge;
    }
    const QList<QRect> rects = badgeRects(sizes, available, &m_contentSize);
    // Rows past the preferred maximum height are left out.
    while (m_badgeViews.size() > rects.size())
        delete m_badgeViews.takeLast();
    for (qsizetype index = 0; index < rects.size(); ++index) {
        m_badgeViews[index]->setGeometry(rects[index]);
        // A child created after its parent is shown stays hidden until it is shown itself.
        m_badgeViews[index]->show();
    }
    // `sizeHint` returns the content size just computed, so the parent layout has to ask again.
    updateGeometry();
}

bool VLRefBadgesView::hasHeightForWidth() const
{
    return m_preferredMaxLayoutWidth <= 0;
}

int VLRefBadgesView::heightForWidth(int width) const
{
    QList<QSize> sizes;
    VLBadgeView measure;
    for (const std::shared_ptr<VLRefBadgeItem>& item : m_refBadgeItems) {
        measure.setItem(item);
        sizes << measure.sizeHint();
    }
    QSize content;
    badgeRects(sizes, width, &content);
    return content.height();
}

QSize VLRefBadgesView::minimumSizeHint() const
{
    // As narrow as its widest badge: the others wrap onto further rows.
    QSize widest;
    VLBadgeView measure;
    for (const std::shared_ptr<VLRefBadgeItem>& item : m_refBadgeItems) {
        measure.setItem(item);
        widest = widest.expandedTo(measure.sizeHint());
    }
    return widest;
}

void VLRefBadgesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With a preferred width set, the rows do not depend on the view's own width.
    if (m_preferredMaxLayoutWidth <= 0)
        updateSubviews();
}

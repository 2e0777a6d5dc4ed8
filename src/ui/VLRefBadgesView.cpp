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
    m_preferredMaxLayoutWidth = width;
}

void VLRefBadgesView::setPreferredMaxLayoutHeight(int height)
{
    m_preferredMaxLayoutHeight = height;
    m_itemsChanged = true;
}

void VLRefBadgesView::setSelected(bool selected)
{
    m_selected = selected;
    for (VLBadgeView* badge : m_badgeViews)
        badge->setSelected(selected);
}

int VLRefBadgesView::layoutWidth() const
{
    return m_preferredMaxLayoutWidth > 0 ? m_preferredMaxLayoutWidth : width();
}

void VLRefBadgesView::updateSubviews()
{
    const int available = layoutWidth();
    if (!m_itemsChanged && available == m_laidOutWidth)
        return;
    m_itemsChanged = false;
    m_laidOutWidth = available;
    qDeleteAll(m_badgeViews);
    m_badgeViews.clear();

    QPoint origin;
    int rowHeight = 0;
    QSize content;
    for (const std::shared_ptr<VLRefBadgeItem>& item : m_refBadgeItems) {
        auto* badge = new VLBadgeView(this);
        badge->setItem(item);
        badge->setSelected(m_selected);
        QSize size = badge->sizeHint();
        if (available > 0)
            size.setWidth(std::min(size.width(), available));
        if (origin.x() > 0 && available > 0 && origin.x() + size.width() > available) {
            origin = QPoint(0, origin.y() + rowHeight + VerticalSpacing);
            rowHeight = 0;
        }
        if (m_preferredMaxLayoutHeight > 0 && origin.y() + size.height() > m_preferredMaxLayoutHeight) {
            delete badge;
            break;
        }
        badge->setGeometry(QRect(origin, size));
        badge->show();
        m_badgeViews << badge;
        rowHeight = std::max(rowHeight, size.height());
        content = content.expandedTo(QSize(origin.x() + size.width(), origin.y() + rowHeight));
        origin.rx() += size.width() + HorizontalSpacing;
    }
    m_contentSize = content;
    updateGeometry();
}

void VLRefBadgesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_preferredMaxLayoutWidth <= 0)
        updateSubviews();
}

/*
 * Turns the items of a data source into a row of badge views. Nothing is observed: setting a
 * source or changing its items shows only after reloadData().
 */
#include "VLBadgesView.h"

#include "KDLayoutAdditions.h"
#include "VLBadgeView.h"

#include <QHBoxLayout>

VLBadgesView::VLBadgesView(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
}

void VLBadgesView::reloadData()
{
    KDRemoveAllLayoutItems(m_layout, true);
    // Checked after the removal, so reloading without a source leaves the row empty.
    if (!m_dataSource)
        return;
    const int count = m_dataSource->numberOfItemsInBadgesView(*this);
    for (int index = 0; index < count; ++index) {
        std::shared_ptr<VLBadgeItem> item = m_dataSource->objectValueForIndex(*this, index);
        if (!item)
            continue;
        auto* badge = new VLBadgeView(this);
        badge->setItem(std::move(item));
        m_layout->addWidget(badge);
    }
    // Takes up the spare width, keeping the badges together at the leading edge.
    m_layout->addStretch();
}

QList<VLBadgeView*> VLBadgesView::badgeViews() const
{
    QList<VLBadgeView*> badges;
    for (int index = 0; index < m_layout->count(); ++index) {
        // The trailing stretch has no widget, so the cast yields null and skips it.
        if (auto* badge = qobject_cast<VLBadgeView*>(m_layout->itemAt(index)->widget()))
            badges << badge;
    }
    return badges;
}

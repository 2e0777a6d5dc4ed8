/*
 * Keeps the subviews in a list of its own and rebuilds the row from that list in update(), which
 * runs after an add or a removal. The setters for insets and spacing only store their value, so it
 * takes effect at the next update().
 */
#include "VLStackView.h"

#include "Assert.h"
#include "KDLayoutAdditions.h"

#include <QHBoxLayout>

VLStackView::VLStackView(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    m_layout->setSizeConstraint(QLayout::SetMinimumSize);
    update();
}

void VLStackView::setEdgeInsets(const QMargins& insets)
{
    m_edgeInsets = insets;
}

void VLStackView::setInteritemSpacing(int spacing)
{
    m_interitemSpacing = spacing;
}

void VLStackView::addSubview(QWidget* subview)
{
    VL_PARAMETER_ASSERT(subview, "subview");
    subview->setParent(this);
    m_subviews << subview;
    update();
}

void VLStackView::setSubviews(const QList<QWidget*>& subviews)
{
    // The given list must not hold current subviews, as these are deleted before the new ones are
    // added.
    removeAllSubviews();
    for (QWidget* subview : subviews)
        addSubview(subview);
}

void VLStackView::removeAllSubviews()
{
    // Emptied before update(), which would otherwise put the removed views back into the row.
    m_subviews.clear();
    KDRemoveAllLayoutItems(m_layout, true);
    update();
}

void VLStackView::update()
{
    // The widgets themselves are kept here, since the loop below adds the same ones again.
    KDRemoveAllLayoutItems(m_layout, false);
    m_layout->setContentsMargins(m_edgeInsets);
    m_layout->setSpacing(m_interitemSpacing);
    const Qt::Alignment alignment =
        m_edgeInsets.top() == 0 && m_edgeInsets.bottom() == 0 ? Qt::AlignVCenter : Qt::AlignTop;
    for (QWidget* subview : m_subviews) {
        m_layout->addWidget(subview, 0, alignment);
        subview->show();
    }
    updateGeometry();
}

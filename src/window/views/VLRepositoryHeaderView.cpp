#include "VLRepositoryHeaderView.h"

#include "VLActionBarView.h"
#include "VLSeparator.h"

#include <QEvent>
#include <QLayout>

VLRepositoryHeaderView::VLRepositoryHeaderView(QWidget* parent)
    : QWidget(parent)
    , m_bottomBorderView(new VLSeparator(Qt::Horizontal, this))
{
    setAttribute(Qt::WA_Hover);
    m_bottomBorderView->setObjectName(QStringLiteral("repositoryHeaderBottomBorder"));
}

void VLRepositoryHeaderView::setDrawsBottomBorder(bool drawsBottomBorder)
{
    m_drawsBottomBorder = drawsBottomBorder;
    if (!drawsBottomBorder && m_bottomBorderView) {
        delete m_bottomBorderView;
        m_bottomBorderView = nullptr;
    }
}

void VLRepositoryHeaderView::setCanShowActionBar(bool canShowActionBar)
{
    m_canShowActionBar = canShowActionBar;
    updateActionBarRoom();
    if (!canShowActionBar)
        hideActionBarAtOnce();
}

void VLRepositoryHeaderView::updateActionBarRoom()
{
    if (!m_actionBarView)
        return;
    // The bar comes and goes with the pointer without moving the header's other parts; where it
    // can never show, its room goes to them.
    QSizePolicy policy = m_actionBarView->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(m_canShowActionBar && m_keepsActionBarRoomWhileHidden);
    m_actionBarView->setSizePolicy(policy);
}

void VLRepositoryHeaderView::setKeepsActionBarRoomWhileHidden(bool keepsRoom)
{
    m_keepsActionBarRoomWhileHidden = keepsRoom;
    updateActionBarRoom();
    updateGeometry();
}

QSize VLRepositoryHeaderView::minimumSizeHint() const
{
    // Never narrower than the shown bar needs, so that it always fits when the pointer brings it.
    // A hidden bar that keeps its room is already in the layout's minimum.
    QSize size = QWidget::minimumSizeHint();
    if (m_canShowActionBar && m_actionBarView && !m_actionBarView->isVisibleTo(this) &&
        !m_actionBarView->sizePolicy().retainSizeWhenHidden() && layout())
        size.rwidth() += m_actionBarView->sizeHint().width() + layout()->spacing();
    return size;
}

void VLRepositoryHeaderView::setActionBarView(VLActionBarView* actionBarView)
{
    m_actionBarView = actionBarView;
    if (!actionBarView)
        return;
    updateActionBarRoom();
    if (!m_canShowActionBar || !underMouse())
        hideActionBarAtOnce();
}

void VLRepositoryHeaderView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    if (m_canShowActionBar && m_actionBarView && isActiveWindow())
        m_actionBarView->show();
}

void VLRepositoryHeaderView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (m_actionBarView)
        m_actionBarView->hide(true);
}

void VLRepositoryHeaderView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_bottomBorderView) {
        m_bottomBorderView->setGeometry(0, height() - 1, width(), 1);
        m_bottomBorderView->raise();
    }
}

bool VLRepositoryHeaderView::event(QEvent* event)
{
    // Moved into another window: the bar starts hidden there.
    if (event->type() == QEvent::ParentChange)
        hideActionBarAtOnce();
    return QWidget::event(event);
}

void VLRepositoryHeaderView::hideActionBarAtOnce()
{
    if (m_actionBarView)
        m_actionBarView->hide(false);
}

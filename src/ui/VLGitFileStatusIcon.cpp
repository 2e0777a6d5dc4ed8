/*
 * A small widget that paints its file status through the badge drawer.
 */
#include "VLGitFileStatusIcon.h"

#include "VLFileStatusIconDrawer.h"

#include <QPainter>

VLGitFileStatusIcon::VLGitFileStatusIcon(QWidget* parent)
    : QWidget(parent)
{
}

QSize VLGitFileStatusIcon::sizeHint() const
{
    return {16, 16};
}

void VLGitFileStatusIcon::paintEvent(QPaintEvent*)
{
    VLFileStatusIconDrawer drawer;
    drawer.setFileStatus(m_gitFileStatus);
    drawer.setHighlighted(m_highlighted);
    QPainter painter(this);
    // The badge fills the whole widget, so a layout that stretches the widget stretches the badge
    // too.
    drawer.drawInRect(painter, rect());
}

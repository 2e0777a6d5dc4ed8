/*
 * Decides which of a file's two status icons are shown, places their squares and hands each status
 * to the badge drawer. The rectangles and the drawing rest on the same two predicates, so they
 * must change together.
 */
#include "VLFileStatusDrawer.h"

#include "VLFileStatusIconDrawer.h"

#include <QList>

namespace {

constexpr unsigned Untracked = unsigned(VLGitFileStatus::Untracked);
constexpr unsigned Ignored = unsigned(VLGitFileStatus::Ignored);
constexpr unsigned Unchanged = unsigned(VLGitFileStatus::Unchanged);

} // namespace

bool VLFileStatusDrawer::drawsLeftIcon() const
{
    // An untracked file has no staged side: its one icon is the working-tree one.
    return m_leftStatus != Unchanged && m_leftStatus != Ignored &&
           !(m_leftStatus == Untracked && m_rightStatus == Untracked);
}

bool VLFileStatusDrawer::drawsRightIcon() const
{
    // Unlike on the left, an ignored status is drawn here.
    return m_rightStatus != Unchanged;
}

QList<QRectF> VLFileStatusDrawer::iconRectsInRect(const QRectF& rect) const
{
    QList<QRectF> rects;
    if (drawsLeftIcon())
        rects << QRectF(rect.topLeft(), QSizeF(IconSize, IconSize));
    // The right square keeps its place when the left one is missing, so icons line up across rows.
    if (drawsRightIcon())
        rects << QRectF(rect.topLeft() + QPointF(IconSize + IconSpacing, 0), QSizeF(IconSize, IconSize));
    return rects;
}

void VLFileStatusDrawer::drawInRect(QPainter& painter, const QRectF& rect) const
{
    VLFileStatusIconDrawer drawer;
    drawer.setHighlighted(m_selected);
    const QList<QRectF> rects = iconRectsInRect(rect);
    // The list holds only the drawn squares, left first: with the right icon alone, its square is
    // at index 0.
    int next = 0;
    if (drawsLeftIcon()) {
        drawer.setFileStatus(VLGitFileStatus(m_leftStatus));
        drawer.drawInRect(painter, rects[next++]);
    }
    if (drawsRightIcon()) {
        drawer.setFileStatus(VLGitFileStatus(m_rightStatus));
        drawer.drawInRect(painter, rects[next]);
    }
}

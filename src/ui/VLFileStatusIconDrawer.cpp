/*
 * Paints a status badge: the file-status styles give the fill, font and text colour, and the Git
 * helpers give the letter.
 */
#include "VLFileStatusIconDrawer.h"

#include "VLFileStatusViewStyles.h"
#include "VLGitHelpers.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr double CornerRadius = 3;

} // namespace

QColor VLFileStatusIconDrawer::backgroundColor() const
{
    const QColor color = VLViewStyles::repository().fileStatus().colorForFileStatus(m_fileStatus);
    // None and Unchanged have no colour; their white fallback is the same when highlighted.
    if (!color.isValid())
        return Qt::white;
    // A factor of 125 makes the colour 25 percent brighter.
    return m_highlighted ? color.lighter(125) : color;
}

void VLFileStatusIconDrawer::drawInRect(QPainter& painter, const QRectF& rect) const
{
    const VLFileStatusViewStyles& styles = VLViewStyles::repository().fileStatus();
    // The painter belongs to the caller, so its font, pen and render hint are put back at the end.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath badge;
    badge.addRoundedRect(rect, CornerRadius, CornerRadius);
    painter.fillPath(badge, backgroundColor());
    painter.setFont(styles.font);
    painter.setPen(styles.textColor);
    painter.drawText(rect, Qt::AlignCenter,
                     VLGitHelpers::shortStringRepresentationForFileStatus(m_fileStatus));
    painter.restore();
}

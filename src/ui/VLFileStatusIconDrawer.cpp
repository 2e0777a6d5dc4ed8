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
    const VLFileStatusViewStyles& styles = VLViewStyles::repository().fileStatus();
    QColor color;
    switch (m_fileStatus) {
    case VLGitFileStatus::Untracked:
        color = styles.untrackedBackgroundColor;
        break;
    case VLGitFileStatus::Ignored:
        color = styles.ignoredBackgroundColor;
        break;
    case VLGitFileStatus::Added:
        color = styles.addedBackgroundColor;
        break;
    case VLGitFileStatus::Copied:
        color = styles.copiedBackgroundColor;
        break;
    case VLGitFileStatus::Modified:
        color = styles.modifiedBackgroundColor;
        break;
    case VLGitFileStatus::Renamed:
        color = styles.renamedBackgroundColor;
        break;
    case VLGitFileStatus::TypeChanged:
        color = styles.changedBackgroundColor;
        break;
    case VLGitFileStatus::Deleted:
        color = styles.deletedBackgroundColor;
        break;
    case VLGitFileStatus::Unmerged:
        color = styles.unmergedBackgroundColor;
        break;
    case VLGitFileStatus::DirtySubmodule:
        color = styles.dirtySubmoduleBackgroundColor;
        break;
    case VLGitFileStatus::None:
    case VLGitFileStatus::Unchanged:
        return Qt::white;
    }
    if (!color.isValid())
        return Qt::white;
    return m_highlighted ? color.lighter(125) : color;
}

void VLFileStatusIconDrawer::drawInRect(QPainter& painter, const QRectF& rect) const
{
    const VLFileStatusViewStyles& styles = VLViewStyles::repository().fileStatus();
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

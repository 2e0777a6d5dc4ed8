/*
 * A word-wrapped, selectable text row whose state is fixed at construction: a non-empty reason
 * makes it a failure row, an empty one a loading row.
 */
#include "VLHistoryCommitChangesetLoadingCellView.h"

VLHistoryCommitChangesetLoadingCellView::VLHistoryCommitChangesetLoadingCellView(const QString& failureReason,
                                                                                 QWidget* parent)
    : QLabel(parent)
    , m_showsFailure(!failureReason.isEmpty())
{
    setObjectName(m_showsFailure ? QStringLiteral("changesetFailureCell") : QStringLiteral("changesetLoadingCell"));
    // Markup characters in a reason show literally.
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setContentsMargins(12, 0, 12, 0);
    setForegroundRole(QPalette::PlaceholderText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setText(m_showsFailure ? failureReason : tr("Loading…"));
}

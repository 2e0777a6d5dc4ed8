#include "VLHistoryCommitMessageCellView.h"

#include "VLGitCommit.h"

VLHistoryCommitMessageCellView::VLHistoryCommitMessageCellView(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("commitMessageCell"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    // Absolute, so that a message that starts in a right-to-left script still starts at the left.
    setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setContentsMargins(12, 6, 12, 6);
}

void VLHistoryCommitMessageCellView::setCommit(const VLGitCommit& commit)
{
    setText(commit.isNull() ? QString() : commit.message().trimmed());
}

QSize VLHistoryCommitMessageCellView::sizeHint() const
{
    // The outline gives the row the height of the lines at the pane's width; a wrapping label's own
    // hint is for a narrower width of its choosing and would leave a blank band under a long message.
    return {QLabel::sizeHint().width(), 0};
}

#include "VLHistoryCommitMessageCellView.h"

#include "VLGitCommit.h"

VLHistoryCommitMessageCellView::VLHistoryCommitMessageCellView(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("commitMessageCell"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setContentsMargins(12, 6, 12, 6);
}

void VLHistoryCommitMessageCellView::setCommit(const VLGitCommit& commit)
{
    setText(commit.isNull() ? QString() : commit.message().trimmed());
}

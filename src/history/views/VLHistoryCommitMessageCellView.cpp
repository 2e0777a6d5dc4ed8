#include "VLHistoryCommitMessageCellView.h"

#include "VLGitCommit.h"
#include "VLWrappableText.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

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
    setText(commit.isNull() ? QString() : VLWrappableText::fromText(commit.message().trimmed()));
}

QSize VLHistoryCommitMessageCellView::sizeHint() const
{
    // The outline gives the row the height of the lines at the pane's width; a wrapping label's own
    // hint is for a narrower width of its choosing and would leave a blank band under a long message.
    return {QLabel::sizeHint().width(), 0};
}

// Every way of copying goes through here, so that the added break opportunities never leave the pane.
void VLHistoryCommitMessageCellView::copySelection(QClipboard::Mode mode) const
{
    if (!hasSelectedText())
        return;
    QString copied = VLWrappableText::plainText(selectedText());
    copied.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    QGuiApplication::clipboard()->setText(copied, mode);
}

bool VLHistoryCommitMessageCellView::event(QEvent* event)
{
    // The selected words are copied, not the window's selected commit.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy) && hasSelectedText()) {
        event->accept();
        return true;
    }
    return QLabel::event(event);
}

void VLHistoryCommitMessageCellView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copySelection(QClipboard::Clipboard);
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void VLHistoryCommitMessageCellView::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (QGuiApplication::clipboard()->supportsSelection())
        copySelection(QClipboard::Selection);
}

void VLHistoryCommitMessageCellView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(tr("Copy"), this, [this] { copySelection(QClipboard::Clipboard); })
        ->setEnabled(hasSelectedText());
    menu.addAction(tr("Select All"), this, [this] { setSelection(0, int(text().size())); });
    menu.exec(event->globalPos());
}

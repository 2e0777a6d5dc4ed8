#include "VLHistoryCommitMessageCellView.h"

#include "VLGitCommit.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTextBoundaryFinder>

namespace {

constexpr QChar ZeroWidthSpace(0x200B);
// Longer than any word of prose; a run this long is a URL, a path or a hash.
constexpr qsizetype LongestUnbrokenRun = 40;

// The message with a zero-width space between the letters of each over-long run, so that it wraps
// at the pane's edge. A message that carries zero-width spaces of its own is shown as written, so
// that taking the added ones out again gives back the message exactly.
QString withBreakOpportunities(const QString& message)
{
    if (message.contains(ZeroWidthSpace))
        return message;
    QString shown;
    shown.reserve(message.size());
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, message);
    qsizetype runStart = 0;
    qsizetype start = 0;
    for (qsizetype end = graphemes.toNextBoundary(); end != -1; end = graphemes.toNextBoundary()) {
        const QStringView grapheme = QStringView(message).sliced(start, end - start);
        if (grapheme.front().isSpace())
            runStart = end;
        else if (start - runStart >= LongestUnbrokenRun)
            shown += ZeroWidthSpace;
        shown += grapheme;
        start = end;
    }
    return shown;
}

} // namespace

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
    setText(commit.isNull() ? QString() : withBreakOpportunities(commit.message().trimmed()));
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
    QString copied = selectedText().remove(ZeroWidthSpace);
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

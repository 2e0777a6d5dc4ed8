#include "VLGitErrorTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QtMath>

VLGitErrorTextView::VLGitErrorTextView(QWidget* parent)
    : QTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Selectable by keys too, but with no caret, which would read as a box to type in.
    setCursorWidth(0);
    setAcceptRichText(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(4);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &VLGitErrorTextView::documentSizeDidChange);
}

void VLGitErrorTextView::documentSizeDidChange(const QSizeF& size)
{
    setMinimumHeight(qCeil(size.height()) + 2 * frameWidth());
}

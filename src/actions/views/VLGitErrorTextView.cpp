#include "VLGitErrorTextView.h"

#include "VLDialogueViewStyles.h"
#include "VLViewStyles.h"

VLGitErrorTextView::VLGitErrorTextView(QWidget* parent)
    : QTextEdit(parent)
    , m_borderColor(VLViewStyles::dialogue().gitErrorTextBorderColor)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setAcceptRichText(false);
    document()->setDocumentMargin(4);
    setFrameShape(QFrame::NoFrame);
    setStyleSheet(QStringLiteral("VLGitErrorTextView { border: 1px solid %1; }").arg(m_borderColor.name()));
}

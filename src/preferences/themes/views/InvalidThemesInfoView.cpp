/*
 * Builds a frameless, read-only text box 400 wide with margins of 20, which makes the view 440
 * wide.
 */
#include "InvalidThemesInfoView.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

InvalidThemesInfoView::InvalidThemesInfoView(QWidget* parent)
    : QWidget(parent)
    , m_textView(new QPlainTextEdit(this))
{
    m_textView->setObjectName(QStringLiteral("invalidThemesText"));
    m_textView->setReadOnly(true);
    m_textView->setFrameShape(QFrame::NoFrame);
    m_textView->setFixedWidth(400);
    m_textView->setMinimumHeight(70);
    m_textView->setMaximumHeight(350);
    // The viewport paints no ground of its own, so what lies behind the text shows through.
    m_textView->viewport()->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(m_textView);
}

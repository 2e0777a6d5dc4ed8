#include "VLDiffEmptyCellView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

VLDiffEmptyCellView::VLDiffEmptyCellView(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    layout->addWidget(m_label);
    setIgnoresWhitespaceChanges(false);
}

void VLDiffEmptyCellView::setIgnoresWhitespaceChanges(bool ignoresWhitespaceChanges)
{
    m_label->setText(
        ignoresWhitespaceChanges
            ? QCoreApplication::translate("VLDiffEmptyCellView", "Diff contains only whitespace changes.")
            : QCoreApplication::translate("VLDiffEmptyCellView", "No changes"));
}

void VLDiffEmptyCellView::setErrorText(const QString& text)
{
    m_label->setText(text);
}

QString VLDiffEmptyCellView::text() const
{
    return m_label->text();
}

/*
 * Shows one centred message, either that there is nothing to show or why loading failed; each
 * setter replaces the other's text.
 */
#include "VLDiffEmptyCellView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

VLDiffEmptyCellView::VLDiffEmptyCellView(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    // Plain text keeps angle brackets in an error message from being read as markup.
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

void VLDiffEmptyCellView::setError(const ErrorPtr& error)
{
    // A null error leaves the label blank; it does not bring back the "No changes" text.
    if (!error) {
        m_label->clear();
        return;
    }
    const QString reason = error->localizedFailureReason();
    m_label->setText(reason.isEmpty() ? error->localizedDescription()
                                      : error->localizedDescription() + QLatin1Char('\n') + reason);
}

int VLDiffEmptyCellView::heightAtWidth(int width) const
{
    // The constant is a floor: a wrapped text needing 70 gives 70, one needing 30 gives 48.
    return std::max(height, heightForWidth(width));
}

QString VLDiffEmptyCellView::text() const
{
    return m_label->text();
}

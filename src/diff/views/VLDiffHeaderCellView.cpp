/*
 * Shows a file's name and summary with its changed-line count and histogram, and a button when the
 * diff is too large. The static functions compute text and size from a diff alone, so a row can be
 * measured without a widget. The widget and the measurement share textForDiff() and
 * statsWidthForDiff(), which keeps the measured height in line with what setDiff() shows.
 */
#include "VLDiffHeaderCellView.h"

#include "VLDiffHistogramView.h"
#include "VLDiffStatsChangedLinesLabel.h"
#include "VLDiffSummaryGenerator.h"
#include "VLSingleLineText.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

namespace {

constexpr int margin = 6;
constexpr int spacing = 6;

} // namespace

VLDiffHeaderCellView::VLDiffHeaderCellView(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_showDiffButton(new QPushButton(this))
    , m_changedLinesLabel(new VLDiffStatsChangedLinesLabel(this))
    , m_histogramView(new VLDiffHistogramView(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(spacing);
    m_label->setWordWrap(true);
    m_label->setTextFormat(Qt::PlainText);
    // At the left whatever the script of the name that opens the text: plain alignment follows
    // the text's direction, and a right-to-left name sent both lines to the far side.
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_changedLinesLabel, 0, Qt::AlignTop);
    layout->addWidget(m_histogramView, 0, Qt::AlignTop);
    m_showDiffButton->setText(QCoreApplication::translate("VLDiffHeaderCellView", "Show Diff"));
    // Hidden until setDiff() gets a diff that is too large.
    m_showDiffButton->hide();
    layout->addWidget(m_showDiffButton, 0, Qt::AlignTop);
    connect(m_showDiffButton, &QPushButton::clicked, this, [this] {
        if (m_showDiffHandler)
            m_showDiffHandler();
    });
}

QString VLDiffHeaderCellView::textForDiff(const ZODivDiff& diff)
{
    // The name keeps its one line: a line break in it would pass for the summary's next line.
    QString text = VLSingleLineText::fromPath(diff.filePath());
    // An empty summary adds no line, so the text has one to three parts: name, summary if there is
    // one, and the too-large notice.
    const QString summary = VLDiffSummaryGenerator().generateSummaryFromDiff(diff);
    if (!summary.isEmpty())
        text += QLatin1Char('\n') + summary;
    if (diff.isTooLarge())
        text +=
            QLatin1Char('\n') + QCoreApplication::translate("VLDiffHeaderCellView", "Diff too large to show");
    return text;
}

void VLDiffHeaderCellView::setDiff(const ZODivDiff& diff)
{
    m_label->setText(textForDiff(diff));
    m_showDiffButton->setVisible(diff.isTooLarge());
    // Zero width means no changed lines, so the count and histogram are hidden exactly when the
    // measurement reserves no room for them.
    const bool hasChangedLines = statsWidthForDiff(diff) > 0;
    m_changedLinesLabel->setText(changedLinesTextForDiff(diff));
    m_changedLinesLabel->setVisible(hasChangedLines);
    m_histogramView->setLinesAdded(quint64(diff.linesAdded()));
    m_histogramView->setLinesDeleted(quint64(diff.linesDeleted()));
    m_histogramView->setVisible(hasChangedLines);
}

QString VLDiffHeaderCellView::changedLinesTextForDiff(const ZODivDiff& diff)
{
    return QString::number(diff.linesAdded() + diff.linesDeleted());
}

qreal VLDiffHeaderCellView::statsWidthForDiff(const ZODivDiff& diff)
{
    // Without changed lines the text gets this room too. Otherwise the width is the count's,
    // rounded up, plus a gap before the count and one before the histogram: an advance of 20.3
    // gives 21 + 12 plus the histogram's width.
    if (diff.linesAdded() + diff.linesDeleted() == 0)
        return 0;
    const QFontMetricsF metrics(VLDiffStatsChangedLinesLabel::labelFont());
    return std::ceil(metrics.horizontalAdvance(changedLinesTextForDiff(diff))) + 2 * spacing +
           VLDiffHistogramView::defaultSize().width();
}

QSize VLDiffHeaderCellView::sizeHint() const
{
    // The hint asks for no height of its own; sizeWithDiff() works out the height for a given
    // width.
    return QSize(QWidget::sizeHint().width(), 0);
}

QSize VLDiffHeaderCellView::minimumSizeHint() const
{
    return QSize(QWidget::minimumSizeHint().width(), 0);
}

QString VLDiffHeaderCellView::summaryText() const
{
    return m_label->text();
}

QSizeF VLDiffHeaderCellView::sizeWithDiff(const ZODivDiff& diff, qreal maxWidth)
{
    const QFontMetricsF metrics(QFont{});
    // The huge height leaves width as the only limit on wrapping. For a maxWidth of 400 and no
    // changed lines, the text wraps at 400 - 12 = 388.
    const QRectF bounds =
        metrics.boundingRect(QRectF(0, 0, maxWidth - 2 * margin - statsWidthForDiff(diff), 1e6),
                             Qt::TextWordWrap | Qt::AlignLeft, textForDiff(diff));
    // Text 30.2 high gives 31 + 12 = 43; for a too-large diff, a button 32 high raises that to 44,
    // so it is not cut off.
    qreal height = std::ceil(bounds.height()) + 2 * margin;
    if (diff.isTooLarge())
        height = qMax(height, qreal(QPushButton().sizeHint().height() + 2 * margin));
    return QSizeF(maxWidth, height);
}

/*
 * Measures the pixels between the end of each buddy label's text and its field's left edge, then
 * judges whether those gaps agree.
 */
#include "LabelGaps.h"

#include <QLabel>
#include <algorithm>

QStringList labelGaps(const QWidget* view)
{
    QStringList gaps;
    for (const QLabel* label : view->findChildren<QLabel*>()) {
        const QWidget* field = label->buddy();
        if (!field || !label->isVisibleTo(view))
            continue;
        const QRect text = label->contentsRect();
        // Right-aligned text ends at the contents' edge; otherwise text starting at 10 and 50 wide
        // ends at 60, and a field at 72 gives 12.
        const int textEnd =
            label->mapTo(view, text.topLeft()).x() +
            (label->alignment() & Qt::AlignRight ? text.width()
                                                 : label->fontMetrics().horizontalAdvance(label->text()));
        gaps << QStringLiteral("%1 %2").arg(label->text()).arg(field->mapTo(view, QPoint()).x() - textEnd);
    }
    return gaps;
}

bool isOneGap(const QStringList& gaps)
{
    QList<int> pixels;
    // Taking the last word copes with spaces in labels: "User name: 12" gives 12. Gaps of 12 and
    // 13 pass, 12 and 14 do not, nor does an empty list.
    for (const QString& gap : gaps)
        pixels << gap.section(u' ', -1).toInt();
    return !pixels.isEmpty() && *std::max_element(pixels.cbegin(), pixels.cend()) -
                                        *std::min_element(pixels.cbegin(), pixels.cend()) <=
                                    1;
}

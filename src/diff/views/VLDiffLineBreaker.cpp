#include "VLDiffLineBreaker.h"

#include "VLFixedPitchFont.h"
#include "ZODivDiffChunkLine.h"

#include <QCoreApplication>
#include <QTextLayout>
#include <cmath>

VLDiffLineBreaker::VLDiffLineBreaker(const QFont& font, const QTextOption& option)
    : m_font(font)
    , m_option(option)
    , m_metrics(font)
    , m_isFixedPitch(VLFixedPitchFont::isFixedPitch(font))
    , m_columnWidth(m_metrics.horizontalAdvance(QLatin1Char('0')))
    , m_lineHeight(m_metrics.height())
{
    m_option.setWrapMode(QTextOption::WrapAnywhere);
}

QString VLDiffLineBreaker::displayText(const ZODivDiffChunkLine& line)
{
    QString text = line.content();
    for (QChar& character : text) {
        switch (character.unicode()) {
        case u'\r':
            character = QChar(0x240D); // SYMBOL FOR CARRIAGE RETURN
            break;
        case 0x0085:
        case 0x2028:
            character = QChar(0x2424); // SYMBOL FOR NEWLINE
            break;
        case 0x2029:
            character = QChar(0x00B6); // PILCROW SIGN
            break;
        default:
            break;
        }
    }
    if (text.size() > maximumLineLength) {
        const qsizetype more = text.size() - maximumLineLength;
        text.truncate(maximumLineLength);
        text += QCoreApplication::translate("VLDiffLineBreaker", "… (%1 more characters)").arg(more);
    }
    return text;
}

bool VLDiffLineBreaker::isMeasuredByColumns(const QString& text) const
{
    if (!m_isFixedPitch)
        return false;
    for (const QChar character : text) {
        if (character.unicode() < 0x20 || character.unicode() > 0x7e)
            return false;
    }
    return true;
}

int VLDiffLineBreaker::columnsPerLine(qreal width) const
{
    return qMax(1, int(std::floor(width / m_columnWidth)));
}

qreal VLDiffLineBreaker::heightOfText(const QString& text, qreal width) const
{
    if (isMeasuredByColumns(text)) {
        const qsizetype columns = columnsPerLine(width);
        return qMax<qsizetype>(1, (text.size() + columns - 1) / columns) * m_lineHeight;
    }
    QTextLayout textLayout(text, m_font);
    return layout(textLayout, width);
}

qreal VLDiffLineBreaker::layout(QTextLayout& textLayout, qreal width) const
{
    textLayout.setFont(m_font);
    textLayout.setTextOption(m_option);
    const bool byColumns = isMeasuredByColumns(textLayout.text());
    const int columns = columnsPerLine(width);
    qreal y = 0;
    textLayout.beginLayout();
    for (QTextLine line = textLayout.createLine(); line.isValid(); line = textLayout.createLine()) {
        if (byColumns)
            line.setNumColumns(columns);
        else
            line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += byColumns ? m_lineHeight : line.height();
    }
    textLayout.endLayout();
    return qMax(y, m_lineHeight);
}

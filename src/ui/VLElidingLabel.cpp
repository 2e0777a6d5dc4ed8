#include "VLElidingLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QToolTip>

VLElidingLabel::VLElidingLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void VLElidingLabel::setElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
    update();
}

void VLElidingLabel::setPartElidedFirst(const QString& part)
{
    m_partElidedFirst = part;
    update();
}

void VLElidingLabel::setMaximumLineCount(int count)
{
    m_maximumLineCount = count;
    updateGeometry();
    update();
}

QSize VLElidingLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

int VLElidingLabel::heightForWidth(int width) const
{
    if (!wordWrap() || (m_partElidedFirst.isEmpty() && m_maximumLineCount <= 0))
        return QLabel::heightForWidth(width);
    const QMargins margins = contentsMargins();
    const int textWidth = width - margins.left() - margins.right();
    const QRect wrapped = fontMetrics().boundingRect(
        QRect(0, 0, textWidth, QWIDGETSIZE_MAX), int(alignment()) | Qt::TextWordWrap,
        limitedToMaximumLineCount(textWithPartElidedToOneLine(textWidth), textWidth));
    return wrapped.height() + margins.top() + margins.bottom();
}

bool VLElidingLabel::event(QEvent* event)
{
    // A tool tip of the label's own wins; otherwise a cut text shows whole where the pointer rests.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && isElided()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(event);
}

void VLElidingLabel::paintEvent(QPaintEvent* event)
{
    const QString shown = elidedText();
    if (shown == text() || hasSelectedText()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0),
                          palette(), isEnabled(), shown, foregroundRole());
}

QString VLElidingLabel::elidedText() const
{
    const int width = contentsRect().width();
    if (wordWrap())
        return limitedToMaximumLineCount(textWithPartElidedToOneLine(width), width);
    QStringList lines = text().split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = elidedLine(line, width);
    return lines.join(QLatin1Char('\n'));
}

QString VLElidingLabel::elidedLine(const QString& line, int width) const
{
    const QFontMetrics metrics = fontMetrics();
    const qsizetype partStart = m_partElidedFirst.isEmpty() ? -1 : line.indexOf(m_partElidedFirst);
    if (partStart < 0 || metrics.horizontalAdvance(line) <= width)
        return metrics.elidedText(line, m_elideMode, width);
    const QString before = line.left(partStart);
    const QString after = line.mid(partStart + m_partElidedFirst.size());
    const QString part = metrics.elidedText(m_partElidedFirst, Qt::ElideRight,
                                            width - metrics.horizontalAdvance(before + after));
    // Shaped as one line the pieces may come out a pixel wider than apart: the whole line is cut
    // then, which leaves a line that fits as it is.
    return metrics.elidedText(before + (part.isEmpty() ? QStringLiteral("…") : part) + after, m_elideMode,
                              width);
}

QString VLElidingLabel::textWithPartElidedToOneLine(int width) const
{
    // Cut to one line, a long name takes no more than that line, and a name of one long word no
    // longer holds the label, and the window with it, wider than its room.
    if (m_partElidedFirst.isEmpty())
        return text();
    QString shown = text();
    const qsizetype partStart = shown.indexOf(m_partElidedFirst);
    if (partStart >= 0)
        shown.replace(partStart, m_partElidedFirst.size(),
                      fontMetrics().elidedText(m_partElidedFirst, Qt::ElideRight, width));
    return shown;
}

QString VLElidingLabel::limitedToMaximumLineCount(const QString& text, int width) const
{
    if (m_maximumLineCount <= 0 || width <= 0)
        return text;
    // The lines as the label wraps them; the last one kept takes the rest of the text, cut to fit.
    QTextLayout layout(text, font());
    QTextOption option(alignment());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    qsizetype lastStart = 0;
    bool isLonger = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (count == m_maximumLineCount) {
            isLonger = true;
            break;
        }
        lastStart = line.textStart();
        ++count;
    }
    layout.endLayout();
    if (!isLonger)
        return text;
    QString rest = text.mid(lastStart);
    rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.left(lastStart) + fontMetrics().elidedText(rest, Qt::ElideRight, width);
}

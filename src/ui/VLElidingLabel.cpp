#include "VLElidingLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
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

QSize VLElidingLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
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
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}

QString VLElidingLabel::elidedText() const
{
    const int width = contentsRect().width();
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

#include "VLElidingLabel.h"

#include <QPainter>
#include <QStyle>

VLElidingLabel::VLElidingLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QSize VLElidingLabel::minimumSizeHint() const
{
    return {0, QLabel::minimumSizeHint().height()};
}

void VLElidingLabel::paintEvent(QPaintEvent* event)
{
    const QRect area = contentsRect();
    QStringList lines = text().split(QLatin1Char('\n'));
    bool isCut = false;
    for (QString& line : lines) {
        const QString elided = fontMetrics().elidedText(line, Qt::ElideRight, area.width());
        isCut = isCut || elided != line;
        line = elided;
    }
    if (!isCut || hasSelectedText()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), lines.join(QLatin1Char('\n')),
                          foregroundRole());
}

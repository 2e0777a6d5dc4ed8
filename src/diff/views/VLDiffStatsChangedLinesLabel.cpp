/*
 * Gives the label its whole look once, at construction: plain text, no frame, a bold 11-point font
 * and a fixed grey text colour.
 */
#include "VLDiffStatsChangedLinesLabel.h"

VLDiffStatsChangedLinesLabel::VLDiffStatsChangedLinesLabel(QWidget* parent)
    : QLabel(parent)
{
    setFrameShape(QFrame::NoFrame);
    setTextFormat(Qt::PlainText);
    setFont(labelFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0x8e, 0x8e, 0x93));
    setPalette(palette);
}

QFont VLDiffStatsChangedLinesLabel::labelFont()
{
    QFont font;
    font.setPointSize(11);
    font.setBold(true);
    return font;
}

#pragma once

#include <QStringList>

class QWidget;

// How far the text of each label shown in the view ends before its field (the label's buddy)
// begins, one "<label> <pixels>" a row. A form whose labels stand against their fields has one gap
// for every row, give or take a pixel of rounding between a text's width and its label's.
QStringList labelGaps(const QWidget* view);
bool isOneGap(const QStringList& gaps);

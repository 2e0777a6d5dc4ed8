#pragma once

#include <QLabel>

// A count of changed lines: bold, small and grey, without a frame.
class VLDiffStatsChangedLinesLabel : public QLabel {
    Q_OBJECT
public:
    explicit VLDiffStatsChangedLinesLabel(QWidget* parent = nullptr);
    static QFont labelFont();
};

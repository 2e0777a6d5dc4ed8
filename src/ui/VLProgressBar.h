#pragma once

#include <QProgressBar>

// A determinate progress bar fed with plain numbers; a maximum of 0 or less shows it as busy.
class VLProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit VLProgressBar(QWidget* parent = nullptr);

    void updateCurrentValue(double currentValue, double maxValue);
};

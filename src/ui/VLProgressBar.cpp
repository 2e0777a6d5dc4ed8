#include "VLProgressBar.h"

#include <algorithm>

namespace {

// Values are mapped onto a fixed integer range, so that fractional counts keep their precision.
constexpr int Steps = 1000;

} // namespace

VLProgressBar::VLProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
    setRange(0, Steps);
    setValue(0);
}

void VLProgressBar::updateCurrentValue(double currentValue, double maxValue)
{
    if (!(maxValue > 0)) {
        setRange(0, 0);
        return;
    }
    setRange(0, Steps);
    setValue(int(std::clamp(currentValue / maxValue, 0.0, 1.0) * Steps));
}

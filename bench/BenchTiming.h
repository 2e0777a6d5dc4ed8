#pragma once

#include <QElapsedTimer>

// The wall time of one run of the work, in milliseconds.
template <typename Work> double milliseconds(const Work& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

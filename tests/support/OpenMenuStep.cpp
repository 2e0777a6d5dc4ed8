/*
 * Polls every 10 ms for an active popup that is a QMenu and runs the step on it.
 */
#include "OpenMenuStep.h"

#include <QApplication>
#include <QMenu>

OpenMenuStep::OpenMenuStep(std::function<void(QMenu&)> step)
    : m_step(std::move(step))
{
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before the step, which could otherwise be called again from an event loop it
        // runs.
        m_poll.stop();
        m_hasRun = true;
        m_step(*menu);
    });
    m_poll.start();
}

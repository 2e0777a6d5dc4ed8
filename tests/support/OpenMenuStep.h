#pragma once

#include <QTimer>
#include <functional>

class QMenu;

// Runs a step once on the next popup menu that opens. A menu opened with exec() runs its own event
// loop until it closes, so the step comes from a timer polling inside that loop: make the step
// before the click or key that opens the menu; it is read, chosen from or closed from inside.
class OpenMenuStep {
public:
    explicit OpenMenuStep(std::function<void(QMenu&)> step);

    bool hasRun() const { return m_hasRun; }

private:
    std::function<void(QMenu&)> m_step;
    QTimer m_poll;
    bool m_hasRun = false;
};

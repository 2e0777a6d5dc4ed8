#pragma once

#include <QList>
#include <QObject>
#include <memory>

class KDWindowController;

// Keeps the controllers of open windows, in the order in which they were added; a controller
// leaves once its window has closed. Main thread only.
class KDWindowControllerManager : public QObject {
    Q_OBJECT
public:
    QList<std::shared_ptr<KDWindowController>> windowControllers() const { return m_windowControllers; }
    void addWindowController(const std::shared_ptr<KDWindowController>& windowController);
    void removeWindowController(const KDWindowController* windowController);
    // At once, for the end of the run: no turn of the event loop may follow.
    void removeAllWindowControllers();

private:
    QList<std::shared_ptr<KDWindowController>> m_windowControllers;
};

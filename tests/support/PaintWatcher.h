#pragma once

#include <QObject>
#include <QRect>
#include <functional>

// Hands on the region of each paint of the widget it is installed on, so that a test sees which
// rows a view painted again after a change: `widget->installEventFilter(&watcher)`.
class PaintWatcher : public QObject {
public:
    explicit PaintWatcher(std::function<void(const QRect&)> painted);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const QRect&)> m_painted;
};

#pragma once

#include "VLViewObserving.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

inline constexpr char VLViewFrameDidChangeNotification[] = "VLViewFrameDidChangeNotification";
inline constexpr char VLViewBoundsDidChangeNotification[] = "VLViewBoundsDidChangeNotification";

// Between startObserving and stopObserving, tells its delegate when the view (held weakly) moved
// or was resized (frame) and when it was resized (bounds).
class VLViewObserver : public QObject {
    Q_OBJECT
public:
    VLViewObserver(QWidget* view, VLViewObserving* delegate);

    void startObserving();
    void stopObserving();
    bool isObserving() const { return m_observing; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_view;
    VLViewObserving* m_delegate;
    bool m_observing = false;
};

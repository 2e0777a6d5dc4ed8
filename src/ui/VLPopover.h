#pragma once

#include <QObject>
#include <QPointer>

class KDViewController;
class QWidget;

// A transient popup next to a rectangle of a view, showing a view controller's view; it closes
// when the user clicks outside it or presses Escape. The controller stays its owner's.
class VLPopover : public QObject {
    Q_OBJECT
public:
    explicit VLPopover(KDViewController& contentViewController, QObject* parent = nullptr);
    ~VLPopover() override;

    bool isShown() const;
    // Below the rectangle (in the view's coordinates), kept on the view's screen.
    void showRelativeToRect(const QRect& rect, QWidget& view);
    void close();

Q_SIGNALS:
    void didClose();

private:
    KDViewController& m_contentViewController;
    QPointer<QWidget> m_window;
};

#pragma once

#include <QRect>
#include <QWidget>

// The content view of a window whose content may run under its title bar. Qt windows keep their
// title bar apart, so the full-size layout area is the whole view; it is reported as it changes.
class VLFullSizeContentView : public QWidget {
    Q_OBJECT
public:
    explicit VLFullSizeContentView(QWidget* parent = nullptr);

    // The area that content may fill, in the view's coordinates.
    QRect fullSizeLayoutContentRect() const { return rect(); }

    // The nearest ancestor of the view that is a full-size content view; null for none.
    static VLFullSizeContentView* enclosingFullSizeContentView(const QWidget* view);

Q_SIGNALS:
    void fullSizeLayoutContentRectDidChange(const QRect& rect);

protected:
    void resizeEvent(QResizeEvent* event) override;
};

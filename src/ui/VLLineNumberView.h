#pragma once

#include "VLLineNumberViewDelegate.h"

#include <QHash>
#include <QMargins>
#include <QTextCharFormat>
#include <QWidget>

// A gutter that draws the 1-based number of each line its delegate describes, right-aligned in
// that line's rectangle. Rectangles are cached until update or a resize.
class VLLineNumberView : public QWidget {
    Q_OBJECT
public:
    explicit VLLineNumberView(QWidget* parent = nullptr);

    VLLineNumberViewDelegate* delegate() const { return m_delegate; }
    void setDelegate(VLLineNumberViewDelegate* delegate);
    QMargins edgeInsets() const { return m_edgeInsets; }
    void setEdgeInsets(const QMargins& insets);
    // Font and text colour of the numbers.
    QTextCharFormat lineNumberTextAttributes() const { return m_lineNumberTextAttributes; }
    void setLineNumberTextAttributes(const QTextCharFormat& attributes);

    // x 0, the delegate's y and height, the gutter's width less its right inset; null without
    // delegate or for an index outside its lines.
    QRectF drawingRectForLineAtIndex(int index) const;
    QList<double> lineHeights() const;
    // Wide enough for the line count (at least three digits) within the insets; as high as the
    // delegate says, in whole points.
    QSize sizeHint() const override;

    // Clears the cached rectangles, redraws and measures again.
    void update();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int numberOfLines() const;

    VLLineNumberViewDelegate* m_delegate = nullptr;
    QMargins m_edgeInsets;
    QTextCharFormat m_lineNumberTextAttributes;
    mutable QHash<int, QRectF> m_drawingRects;
};

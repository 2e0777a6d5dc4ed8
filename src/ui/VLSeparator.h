#pragma once

#include <QFrame>

// A one-point line between views, horizontal unless told otherwise, in the separator colour.
class VLSeparator : public QFrame {
    Q_OBJECT
public:
    explicit VLSeparator(Qt::Orientation orientation = Qt::Horizontal, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

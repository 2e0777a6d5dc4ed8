#pragma once

#include <QWidget>

// The view of one History filter bar: 36 pixels high, as wide as its place, with a line under it.
class VLHistorySearchFilterView : public QWidget {
    Q_OBJECT
public:
    explicit VLHistorySearchFilterView(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

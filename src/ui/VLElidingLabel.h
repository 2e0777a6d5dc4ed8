#pragma once

#include <QLabel>

// One line of plain text that gives way to its neighbours: narrower than its text, it paints the text
// cut with an ellipsis instead of pushing the row wider or drawing over what stands beside it. Its
// text() stays whole.
class VLElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit VLElidingLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

#pragma once

#include <QLabel>

// Plain text that gives way to its neighbours: narrower than its text, it paints each line cut with an
// ellipsis instead of pushing the row wider or drawing over what stands beside it. Its text() stays
// whole, and while some of it is selected the label shows it as a selectable label does, so that the
// whole text can be selected and copied.
class VLElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit VLElidingLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

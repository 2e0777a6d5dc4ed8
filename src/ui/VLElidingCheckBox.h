#pragma once

#include <QCheckBox>

// A checkbox whose text gives way to its neighbours: narrower than its text, it draws the text cut
// with an ellipsis, and its tool tip (unless it was given one) is the whole text. A plain checkbox
// cannot be narrower than its text, which put a settings page a pixel too wide for its window
// behind a horizontal scroll bar. Its size hint and text() stay those of the whole text.
class VLElidingCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit VLElidingCheckBox(const QString& text, QWidget* parent = nullptr);

    // The text as drawn at the checkbox's present width.
    QString elidedText() const;

    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int textWidth() const;
};

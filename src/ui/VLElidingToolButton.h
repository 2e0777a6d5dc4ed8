#pragma once

#include <QToolButton>

// A text button that gives way to its neighbours: narrower than its text, it draws the text cut in
// its middle with an ellipsis, so that both ends of a long branch name stay in sight, instead of
// Qt's centred text clipped at both sides. Its size hint and text() stay those of the whole text.
class VLElidingToolButton : public QToolButton {
public:
    explicit VLElidingToolButton(QWidget* parent = nullptr);

    // The text as drawn at the button's present width.
    QString elidedText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

#pragma once

#include <QScrollArea>

// Scrolls the Git output of an error, framed in the dialogue styles' border colour.
class VLGitErrorScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit VLGitErrorScrollView(QWidget* parent = nullptr);

    QColor borderColor() const { return m_borderColor; }
    QSize sizeHint() const override;
    // As wide as a line of git's output: an alert takes its width from its parts' minimum, and a
    // short message left the output a column of a few words.
    QSize minimumSizeHint() const override;

private:
    QColor m_borderColor;
};

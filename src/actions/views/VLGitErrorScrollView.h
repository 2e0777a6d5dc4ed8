#pragma once

#include <QScrollArea>

// Scrolls the Git output of an error, framed in the dialogue styles' border colour.
class VLGitErrorScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit VLGitErrorScrollView(QWidget* parent = nullptr);

    QColor borderColor() const { return m_borderColor; }
    QSize sizeHint() const override;

private:
    QColor m_borderColor;
};

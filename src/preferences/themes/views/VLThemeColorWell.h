#pragma once

#include <QColor>
#include <QToolButton>

// A swatch of one colour of a theme, its opacity shown over a checkerboard; clicked, it asks for
// a new colour (the pane opens the colour panel on it). An invalid colour shows the checkerboard alone.
class VLThemeColorWell : public QToolButton {
    Q_OBJECT
public:
    explicit VLThemeColorWell(QWidget* parent = nullptr);

    const QColor& color() const { return m_color; }
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
};

#pragma once

#include <QColor>
#include <QWidget>

// Base of our own views: a widget that may fill its bounds with a background colour.
class KDView : public QWidget {
    Q_OBJECT
public:
    explicit KDView(QWidget* parent = nullptr);

    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color);
    bool drawsBackground() const { return m_drawsBackground; }
    void setDrawsBackground(bool drawsBackground);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_backgroundColor;
    bool m_drawsBackground = false;
};

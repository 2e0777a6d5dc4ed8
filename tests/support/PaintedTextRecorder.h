#pragma once

#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QSize>
#include <QStringList>
#include <memory>

// A paint device that keeps the texts painted on it, in painting order, and draws nothing, so that a
// test reads what a painted view (a list drawn by its delegate, with no widget per row) shows:
// `view->render(&recorder)`.
class PaintedTextRecorder : public QPaintDevice {
public:
    explicit PaintedTextRecorder(QSize size);
    ~PaintedTextRecorder() override;

    const QStringList& texts() const { return m_texts; }
    // The pen's colour of each text, in the same order.
    const QList<QColor>& textColors() const { return m_textColors; }
    // Where each text starts and ends across the device, in the same order.
    const QList<std::pair<qreal, qreal>>& textSpans() const { return m_textSpans; }
    QPaintEngine* paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    friend class Engine;
    QSize m_size;
    QStringList m_texts;
    QList<QColor> m_textColors;
    QList<std::pair<qreal, qreal>> m_textSpans;
    std::unique_ptr<Engine> m_engine;
};

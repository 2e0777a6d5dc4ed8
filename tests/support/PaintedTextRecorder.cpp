#include "PaintedTextRecorder.h"

#include <QPaintEngine>

class PaintedTextRecorder::Engine : public QPaintEngine {
public:
    explicit Engine(PaintedTextRecorder& recorder)
        : QPaintEngine(QPaintEngine::AllFeatures)
        , m_recorder(recorder)
    {
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // QPaintEngine's own two polygon overloads call each other until one is given.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    // A text the font lacks glyphs for arrives in pieces, one per font that fills it in, each
    // starting where the one before ended: they are kept as the one text that was drawn.
    void drawTextItem(const QPointF& position, const QTextItem& textItem) override
    {
        const QPointF start = state->transform().map(position);
        QStringList& texts = m_recorder.m_texts;
        if (!texts.isEmpty() && qAbs(start.y() - m_end.y()) < 0.01 && qAbs(start.x() - m_end.x()) < 0.01)
            texts.last() += textItem.text();
        else {
            texts.append(textItem.text());
            m_recorder.m_textColors.append(state->pen().color());
            m_recorder.m_textSpans.append({start.x(), start.x()});
        }
        m_end = state->transform().map(position + QPointF(textItem.width(), 0));
        m_recorder.m_textSpans.last().second = m_end.x();
    }
    Type type() const override { return QPaintEngine::User; }

private:
    PaintedTextRecorder& m_recorder;
    QPointF m_end;
};

PaintedTextRecorder::PaintedTextRecorder(QSize size)
    : m_size(size)
    , m_engine(std::make_unique<Engine>(*this))
{
}

PaintedTextRecorder::~PaintedTextRecorder() = default;

QPaintEngine* PaintedTextRecorder::paintEngine() const
{
    return m_engine.get();
}

int PaintedTextRecorder::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmNumColors:
        return INT_MAX;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

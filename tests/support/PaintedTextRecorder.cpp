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
    void drawTextItem(const QPointF&, const QTextItem& textItem) override
    {
        m_recorder.m_texts.append(textItem.text());
    }
    Type type() const override { return QPaintEngine::User; }

private:
    PaintedTextRecorder& m_recorder;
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

#pragma once

#include <QColor>
#include <QWidget>

// One segment of a timeline column: a vertical line through the middle, drawn above and below
// the node as asked, and a round node in the centre with an optional short text.
class VLTimelineGraphView : public QWidget {
    Q_OBJECT
public:
    explicit VLTimelineGraphView(QWidget* parent = nullptr);

    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color);
    bool drawsUpperLine() const { return m_drawsUpperLine; }
    void setDrawsUpperLine(bool draws);
    bool drawsLowerLine() const { return m_drawsLowerLine; }
    void setDrawsLowerLine(bool draws);
    bool drawsNode() const { return m_drawsNode; }
    void setDrawsNode(bool draws);
    double nodeDiameter() const { return m_nodeDiameter; }
    void setNodeDiameter(double diameter);
    double nodeBorderWidth() const { return m_nodeBorderWidth; }
    void setNodeBorderWidth(double width);
    QColor nodeBorderColor() const { return m_nodeBorderColor; }
    void setNodeBorderColor(const QColor& color);
    QColor nodeFillColor() const { return m_nodeFillColor; }
    void setNodeFillColor(const QColor& color);
    QString nodeText() const { return m_nodeText; }
    void setNodeText(const QString& text);

    // The node's circle in the view's coordinates.
    QRectF nodeRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_lineWidth = 2;
    QColor m_lineColor = Qt::gray;
    bool m_drawsUpperLine = true;
    bool m_drawsLowerLine = true;
    bool m_drawsNode = true;
    double m_nodeDiameter = 10;
    double m_nodeBorderWidth = 2;
    QColor m_nodeBorderColor = Qt::gray;
    QColor m_nodeFillColor = Qt::white;
    QString m_nodeText;
};

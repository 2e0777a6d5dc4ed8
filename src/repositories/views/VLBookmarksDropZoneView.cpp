#include "VLBookmarksDropZoneView.h"

#include "VLBookmarksDropZoneDraggingValidator.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

VLBookmarksDropZoneView::VLBookmarksDropZoneView(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("VLBookmarksDropZoneView"));
    setAcceptDrops(true);
}

QColor VLBookmarksDropZoneView::lineColor() const
{
    return VLViewStyles::general().borderColor;
}

QList<QUrl> VLBookmarksDropZoneView::fileURLsOfMimeData(const QMimeData& data)
{
    QList<QUrl> fileURLs;
    if (!data.hasUrls())
        return fileURLs;
    for (const QUrl& url : data.urls())
        if (url.isLocalFile())
            fileURLs.append(url);
    return fileURLs;
}

bool VLBookmarksDropZoneView::acceptsDropOfMimeData(const QMimeData& data)
{
    // Files come first, as a file manager offers their paths as text too.
    if (const auto fileURLs = fileURLsOfMimeData(data); !fileURLs.isEmpty())
        return VLBookmarksDropZoneDraggingValidator::validateDragOperationForDraggedFileURLs(fileURLs);
    if (data.hasUrls() || !data.hasText())
        return false;
    // One item: a text of several lines is several strings.
    const QString text = data.text();
    return !text.contains(QLatin1Char('\n')) &&
           VLBookmarksDropZoneDraggingValidator::isCloneableRemoteURLString(text);
}

void VLBookmarksDropZoneView::dragEnterEvent(QDragEnterEvent* event)
{
    if (!acceptsDropOfMimeData(*event->mimeData())) {
        event->ignore();
        return;
    }
    const auto fileURLs = fileURLsOfMimeData(*event->mimeData());
    m_numberOfValidItemsForDrop =
        fileURLs.isEmpty() ? 1 : VLBookmarksDropZoneDraggingValidator::validateDraggedFileURLs(fileURLs).size();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void VLBookmarksDropZoneView::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void VLBookmarksDropZoneView::dropEvent(QDropEvent* event)
{
    const QMimeData& data = *event->mimeData();
    // Checked again: a drop may come without the drag that was judged.
    if (!acceptsDropOfMimeData(data)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (const auto fileURLs = fileURLsOfMimeData(data); !fileURLs.isEmpty()) {
        if (m_fileURLsHandler)
            m_fileURLsHandler(fileURLs);
    } else if (m_remoteURLHandler) {
        m_remoteURLHandler(data.text());
    }
}

// The dashes are filled one at a time, each a polygon of the outline the pen's stroke gives it (a
// dashed stroke of lines gives lines only). One fill of the whole stroke costs a few times more: Qt's
// antialiasing rasterizer goes over a path's whole bounds in bands of a fixed size, each band over
// the whole outline, and it hands a fill of more than a few dozen lines to a pool of threads it
// starts for that. The dashes never share a pixel, so one at a time draws the same pixels; a
// polygon goes to the rasterizer as it is, where a path of its own would be built point by point.
void VLBookmarksDropZoneView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(lineColor());
    const QPainterPath dashes = borderDashes();
    QPolygonF dash;
    for (int index = 0; index <= dashes.elementCount(); ++index) {
        if (index == dashes.elementCount() || dashes.elementAt(index).isMoveTo()) {
            if (dash.size() > 2)
                painter.drawPolygon(dash, Qt::WindingFill);
            dash.clear();
        }
        if (index < dashes.elementCount())
            dash.append(dashes.elementAt(index));
    }
}

QPainterPath VLBookmarksDropZoneView::borderDashes() const
{
    const QRectF bounds = QRectF(rect()).adjusted(m_lineWidth, m_lineWidth, -m_lineWidth, -m_lineWidth);
    QPainterPath path;
    path.addRoundedRect(bounds, m_borderRadius, m_borderRadius);
    QPen pen(lineColor(), m_lineWidth);
    // Qt measures dashes in pen widths.
    pen.setDashPattern({m_dashLength / m_lineWidth, m_dashSpaceLength / m_lineWidth});
    pen.setDashOffset(m_dashPhase / m_lineWidth);
    return QPainterPathStroker(pen).createStroke(path);
}

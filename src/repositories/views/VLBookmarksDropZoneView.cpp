#include "VLBookmarksDropZoneView.h"

#include "VLBookmarksDropZoneDraggingValidator.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <map>

VLBookmarksDropZoneView::VLBookmarksDropZoneView(QWidget* parent)
    : QWidget(parent)
    , m_lineColor(VLViewStyles::general().borderColor)
{
    setObjectName(QStringLiteral("VLBookmarksDropZoneView"));
    setAcceptDrops(true);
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

void VLBookmarksDropZoneView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_lineColor);
    for (const QPainterPath& part : borderParts())
        painter.drawPath(part);
}

// Qt's antialiasing rasterizer goes over a path's whole bounds in bands of a fixed size, each band
// over the whole outline, and it hands a fill of more than a few dozen lines to a pool of threads
// it starts for that: one dashed border around the zone costs a few times what its dashes cost
// filled a small square at a time, on the main thread. The dashes never share a pixel, so the
// squares draw the same pixels, whichever square a dash goes to: each goes, whole, to the square of
// the point where it starts, its elements appended there as the stroke gives them.
QList<QPainterPath> VLBookmarksDropZoneView::borderParts() const
{
    const QRectF bounds = QRectF(rect()).adjusted(m_lineWidth, m_lineWidth, -m_lineWidth, -m_lineWidth);
    QPainterPath path;
    path.addRoundedRect(bounds, m_borderRadius, m_borderRadius);
    QPen pen(m_lineColor, m_lineWidth);
    // Qt measures dashes in pen widths.
    pen.setDashPattern({m_dashLength / m_lineWidth, m_dashSpaceLength / m_lineWidth});
    pen.setDashOffset(m_dashPhase / m_lineWidth);
    const QPainterPath dashes = QPainterPathStroker(pen).createStroke(path);

    constexpr qreal SquareSide = 32;
    std::map<std::pair<int, int>, QPainterPath> squares;
    QPainterPath* square = nullptr;
    for (int index = 0; index < dashes.elementCount(); ++index) {
        const QPainterPath::Element element = dashes.elementAt(index);
        if (element.isMoveTo()) {
            square = &squares[{int(element.y / SquareSide), int(element.x / SquareSide)}];
            square->moveTo(element);
        } else if (!square) {
            continue;
        } else if (element.isLineTo()) {
            square->lineTo(element);
        } else if (element.isCurveTo() && index + 2 < dashes.elementCount()) {
            square->cubicTo(element, dashes.elementAt(index + 1), dashes.elementAt(index + 2));
            index += 2;
        }
    }
    QList<QPainterPath> parts;
    parts.reserve(qsizetype(squares.size()));
    for (auto& [key, part] : squares) {
        part.setFillRule(Qt::WindingFill);
        parts.append(part);
    }
    return parts;
}

#include "VLBookmarksDropZoneView.h"

#include "VLBookmarksDropZoneDraggingValidator.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>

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
    const QRectF bounds = QRectF(rect()).adjusted(m_lineWidth, m_lineWidth, -m_lineWidth, -m_lineWidth);
    QPainterPath path;
    path.addRoundedRect(bounds, m_borderRadius, m_borderRadius);
    QPen pen(m_lineColor, m_lineWidth);
    // Qt measures dashes in pen widths.
    pen.setDashPattern({m_dashLength / m_lineWidth, m_dashSpaceLength / m_lineWidth});
    pen.setDashOffset(m_dashPhase / m_lineWidth);
    painter.setPen(pen);
    painter.drawPath(path);
}

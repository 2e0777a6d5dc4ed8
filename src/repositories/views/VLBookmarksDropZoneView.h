#pragma once

#include <QColor>
#include <QList>
#include <QUrl>
#include <QWidget>
#include <functional>

class QMimeData;
class QPainterPath;

// The dashed area of the repositories manager's empty pane that takes dropped folders (bookmarked)
// and one dropped text naming a Git remote (offered for cloning). Main thread only.
class VLBookmarksDropZoneView : public QWidget {
    Q_OBJECT
public:
    using FileURLsHandler = std::function<void(const QList<QUrl>& fileURLs)>;
    using RemoteURLHandler = std::function<void(const QString& remoteURLString)>;

    explicit VLBookmarksDropZoneView(QWidget* parent = nullptr);

    void setFileURLsHandler(FileURLsHandler handler) { m_fileURLsHandler = std::move(handler); }
    void setRemoteURLHandler(RemoteURLHandler handler) { m_remoteURLHandler = std::move(handler); }

    qreal lineWidth() const { return m_lineWidth; }
    qreal dashLength() const { return m_dashLength; }
    qreal dashSpaceLength() const { return m_dashSpaceLength; }
    qreal dashPhase() const { return m_dashPhase; }
    qreal borderRadius() const { return m_borderRadius; }
    // Read from the styles at each paint: the appearance may change while the zone shows.
    QColor lineColor() const;
    // The dragged folders that will count: the repositories among them, as the drag last showed.
    qsizetype numberOfValidItemsForDrop() const { return m_numberOfValidItemsForDrop; }

    // Whether a drag of that data would be taken here.
    static bool acceptsDropOfMimeData(const QMimeData& data);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The outline of the dashed border's stroke: a closed polygon for each dash.
    QPainterPath borderDashes() const;
    // The local files of the drag; empty when it carries none.
    static QList<QUrl> fileURLsOfMimeData(const QMimeData& data);

    FileURLsHandler m_fileURLsHandler;
    RemoteURLHandler m_remoteURLHandler;
    qreal m_lineWidth = 2;
    qreal m_dashLength = 6;
    qreal m_dashSpaceLength = 8;
    qreal m_dashPhase = 50;
    qreal m_borderRadius = 30;
    qsizetype m_numberOfValidItemsForDrop = 0;
};

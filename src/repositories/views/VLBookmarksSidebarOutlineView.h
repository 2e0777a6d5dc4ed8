#pragma once

#include "KDItemViewActions.h"

#include <QTreeWidget>
#include <functional>

inline constexpr char VLBookmarkPasteboardType[] = "com.kadrano.velto.bookmark";

// The outline of the repositories manager. Rows drag as their items' identifiers; a drop is
// judged and carried out by its owner, given as the parent row it would land in (null: the top
// level) and the index among that row's children (negative: onto the row itself).
class VLBookmarksSidebarOutlineView : public KDItemViewActions<QTreeWidget> {
    Q_OBJECT
public:
    // Role of a row's item identifier.
    static constexpr int IdentifierRole = Qt::UserRole + 1;
    // Role of the end of a repository's folder path shown after its name, where names collide.
    static constexpr int DistinguishingFolderRole = Qt::UserRole + 2;
    using DropValidator =
        std::function<Qt::DropAction(const QMimeData& data, QTreeWidgetItem* parent, qsizetype childIndex)>;
    using DropHandler =
        std::function<void(const QMimeData& data, QTreeWidgetItem* parent, qsizetype childIndex)>;

    explicit VLBookmarksSidebarOutlineView(QWidget* parent = nullptr);

    void setDropValidator(DropValidator validator) { m_dropValidator = std::move(validator); }
    void setDropHandler(DropHandler handler) { m_dropHandler = std::move(handler); }
    // Where a drop at the point of the viewport would land.
    std::pair<QTreeWidgetItem*, qsizetype> dropTargetAtPoint(const QPoint& point) const;

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    Qt::DropActions supportedDropActions() const override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Qt::DropAction validateDrop(QDropEvent* event) const;

    DropValidator m_dropValidator;
    DropHandler m_dropHandler;
};

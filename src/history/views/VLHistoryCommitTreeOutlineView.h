#pragma once

#include "KDItemViewActions.h"

#include <QTreeWidget>
#include <functional>

// The outline of a commit's tree; what a drag carries comes from its owner, made as the drag starts.
class VLHistoryCommitTreeOutlineView : public KDItemViewActions<QTreeWidget> {
    Q_OBJECT
public:
    using DragDataProvider = std::function<QMimeData*(const QList<QTreeWidgetItem*>& items)>;

    explicit VLHistoryCommitTreeOutlineView(QWidget* parent = nullptr);

    void setDragDataProvider(DragDataProvider provider) { m_dragDataProvider = std::move(provider); }

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::IgnoreAction; }

private:
    DragDataProvider m_dragDataProvider;
};

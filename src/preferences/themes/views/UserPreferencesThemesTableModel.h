#pragma once

#include "UserPreferencesThemeItem.h"

#include <QAbstractListModel>
#include <QList>
#include <functional>

// The themes pane's list: one row per theme, its name editable in place unless it is a default
// theme's. Rows drag out as theme files; one theme file dropped between rows is imported, and a
// drop of more files, of another extension or onto a row is refused.
class UserPreferencesThemesTableModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Answers whether the rename went ahead; a refusal keeps the old name.
    using RenameHandler = std::function<bool(const VLThemePtr& theme, const QString& name)>;
    // The theme's file as dragged out; empty when it could not be made.
    using DragHandler = std::function<QUrl(const VLThemePtr& theme)>;
    using DropHandler = std::function<void(const QUrl& fileURL)>;

    explicit UserPreferencesThemesTableModel(QObject* parent = nullptr);

    void setItems(QList<UserPreferencesThemeItem> items);
    const QList<UserPreferencesThemeItem>& items() const { return m_items; }
    void setRenameHandler(RenameHandler handler) { m_renameHandler = std::move(handler); }
    void setDragHandler(DragHandler handler) { m_dragHandler = std::move(handler); }
    void setDropHandler(DropHandler handler) { m_dropHandler = std::move(handler); }

    // "Default" and "Default (Dark)": never renamed or removed.
    static bool isDefaultThemeName(const QString& name);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    QList<UserPreferencesThemeItem> m_items;
    RenameHandler m_renameHandler;
    DragHandler m_dragHandler;
    DropHandler m_dropHandler;
};

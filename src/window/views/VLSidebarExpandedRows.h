#pragma once

#include <QMetaObject>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// The rows of a sidebar's outline left open, by the identifiers the rows carry in a data role, kept
// in the user defaults under the outline's autosave name: a reload and the next run open them again.
class VLSidebarExpandedRows {
public:
    VLSidebarExpandedRows(QString autosaveName, int identifierRole);
    ~VLSidebarExpandedRows();
    VLSidebarExpandedRows(const VLSidebarExpandedRows&) = delete;
    VLSidebarExpandedRows& operator=(const VLSidebarExpandedRows&) = delete;

    // Reads the rows kept open, and keeps each row the user opens or closes from now on, except
    // while `isPaused` says so (the outline remaking its rows, a filter showing only some).
    void follow(QTreeWidget& outline, std::function<bool()> isPaused);
    // Whether a row was ever opened or closed under this name.
    bool isStored() const { return m_isStored; }
    bool contains(const QString& identifier) const { return m_identifiers.contains(identifier); }
    const QSet<QString>& identifiers() const { return m_identifiers; }
    // Opens the row and those beneath it that are kept open. Only a row in the outline opens: one
    // opened before it went in stays closed.
    void openKeptRows(QTreeWidgetItem* row) const;
    // Keeps the row open, as if the user had opened it.
    void keepOpen(const QTreeWidgetItem& row);
    // Forgets the rows kept open (an earlier store's); with none kept, that the user closed every
    // row still stands.
    void forgetAll();

private:
    QString identifierOfRow(const QTreeWidgetItem& row) const;
    void keep(const QTreeWidgetItem& row, bool isOpen);

    QString m_autosaveName;
    int m_identifierRole;
    QSet<QString> m_identifiers;
    bool m_isStored = false;
    // The outline may outlive its sidebar's controller, which holds this.
    std::vector<QMetaObject::Connection> m_connections;
};

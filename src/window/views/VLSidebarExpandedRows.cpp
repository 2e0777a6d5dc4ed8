/*
 * Mirrors a tree's open rows in a set of identifiers and writes the whole set to the user defaults
 * on each change. follow() has to come first: it loads the stored set, and keepOpen() before it
 * would overwrite that set with a nearly empty one.
 */
#include "VLSidebarExpandedRows.h"

#include "UserDefaults.h"

#include <QStringList>
#include <QTreeWidget>

VLSidebarExpandedRows::VLSidebarExpandedRows(QString autosaveName, int identifierRole)
    : m_autosaveName(std::move(autosaveName))
    , m_identifierRole(identifierRole)
{
}

VLSidebarExpandedRows::~VLSidebarExpandedRows()
{
    // The lambdas capture this object, while their context is the outline, so only this cuts them
    // when the outline lives on.
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
}

void VLSidebarExpandedRows::follow(QTreeWidget& outline, std::function<bool()> isPaused)
{
    const QVariant stored = UserDefaults::standardUserDefaults().value(m_autosaveName);
    m_isStored = stored.isValid();
    for (const QString& identifier : stored.toStringList())
        m_identifiers.insert(identifier);
    // Whoever opens or closes a row, the rows kept open are stored at once.
    for (const auto signal : {&QTreeWidget::itemCollapsed, &QTreeWidget::itemExpanded})
        m_connections.push_back(
            QObject::connect(&outline, signal, &outline, [this, isPaused](QTreeWidgetItem* row) {
                if (!isPaused())
                    keep(*row, row->isExpanded());
            }));
}

void VLSidebarExpandedRows::openKeptRows(QTreeWidgetItem* row) const
{
    if (m_identifiers.contains(identifierOfRow(*row)))
        row->setExpanded(true);
    for (int i = 0; i < row->childCount(); ++i)
        openKeptRows(row->child(i));
}

void VLSidebarExpandedRows::keepOpen(const QTreeWidgetItem& row)
{
    keep(row, true);
}

void VLSidebarExpandedRows::forgetAll()
{
    // With {a} kept, isStored() turns false; with a stored but empty set it stays true. The user
    // defaults are left as they are.
    m_isStored = m_isStored && m_identifiers.isEmpty();
    m_identifiers.clear();
}

QString VLSidebarExpandedRows::identifierOfRow(const QTreeWidgetItem& row) const
{
    return row.data(0, m_identifierRole).toString();
}

void VLSidebarExpandedRows::keep(const QTreeWidgetItem& row, bool isOpen)
{
    if (isOpen)
        m_identifiers.insert(identifierOfRow(row));
    else
        m_identifiers.remove(identifierOfRow(row));
    m_isStored = true;
    // A QSet has no fixed order, so sorting gives equal sets the same stored list.
    QStringList identifiers(m_identifiers.begin(), m_identifiers.end());
    identifiers.sort();
    UserDefaults::standardUserDefaults().setValue(m_autosaveName, identifiers);
}

#pragma once

#include "VLCommitChangesetItem.h"

#include <QTreeWidgetItem>

// A row of a commit's file list. Its texts are made when the list asks for them (only rows in view
// are painted), so a commit of thousands of files costs no strings for the rows out of sight.
class VLCommitChangesetFileListItem : public QTreeWidgetItem {
public:
    enum Column { StatusColumn, NameColumn, PathColumn, AdditionsColumn, DeletionsColumn, ColumnCount };

    VLCommitChangesetFileListItem(const VLCommitChangesetItem& item, qsizetype itemIndex);

    const VLCommitChangesetItem& item() const { return m_item; }
    // The index of the item in its controller's items.
    qsizetype itemIndex() const { return m_itemIndex; }
    // Empty for the row that stands for no changed file.
    const QString& filePath() const;
    QVariant data(int column, int role) const override;
    // The length of a column's text without making it, to find the widest rows cheaply.
    qsizetype textLength(int column) const;

private:
    QString text(int column) const;

    VLCommitChangesetItem m_item;
    qsizetype m_itemIndex;
};

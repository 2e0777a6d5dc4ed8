#pragma once

#include <QList>
#include <QString>
#include <memory>

// A row of a commit's tree browser: a tree entry, or the loading (or failed loading) row in
// place of a level. Children are the rows of a folder once its level is loaded.
class VLCommitTreeItem {
public:
    using Item = std::shared_ptr<VLCommitTreeItem>;

    virtual ~VLCommitTreeItem();

    const QList<Item>& childItems() const { return m_childItems; }
    void setChildItems(const QList<Item>& childItems) { m_childItems = childItems; }
    virtual QString displayTitle() const = 0;
    virtual bool isDirectory() const { return false; }

private:
    QList<Item> m_childItems;
};

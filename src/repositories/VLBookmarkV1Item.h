#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <memory>

// One entry of the first generation's bookmarks file: a folder (with the identifiers of its
// children) or a repository bookmark (with its folder).
class VLBookmarkV1Item {
public:
    enum Type : qint64 { Repository = 0, Folder = 1 };

    // A value of a wrong type counts as absent: the file is the user's and may hold anything.
    static std::shared_ptr<VLBookmarkV1Item> bookmarkItemWithDictionary(const QVariantMap& oldBookmarkDictionary);

    qint64 type() const { return m_type; }
    bool isFolder() const { return m_type == Folder; }
    const QString& title() const { return m_title; }
    const QString& UUID() const { return m_UUID; }
    // The folder, from an absolute path ("~" standing for the home folder); empty otherwise.
    const QUrl& repositoryURL() const { return m_repositoryURL; }
    quint64 sortingOrder() const { return m_sortingOrder; }
    bool isExpanded() const { return m_expanded; }
    const QStringList& childItemUUIDs() const { return m_childItemUUIDs; }
    const QList<std::shared_ptr<VLBookmarkV1Item>>& childItems() const { return m_childItems; }
    void setChildItems(QList<std::shared_ptr<VLBookmarkV1Item>> items) { m_childItems = std::move(items); }

    // A folder with a title; a repository bookmark with a title and a folder.
    bool validate() const;

private:
    qint64 m_type = Repository;
    QString m_title;
    QString m_UUID;
    QUrl m_repositoryURL;
    quint64 m_sortingOrder = 0;
    bool m_expanded = false;
    QStringList m_childItemUUIDs;
    QList<std::shared_ptr<VLBookmarkV1Item>> m_childItems;
};

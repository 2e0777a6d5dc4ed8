#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// A bookmark and its subtree as plain values, carried into import and restore.
class VLBookmarkDescription {
public:
    VLBookmarkDescription() = default;
    explicit VLBookmarkDescription(int type)
        : m_type(type)
    {
    }

    static VLBookmarkDescription rootBookmarkDescription();
    static VLBookmarkDescription bookmarkFolderDescriptionWithTitle(const QString& title);
    static VLBookmarkDescription
    bookmarkDescriptionWithRepositoryURL(const QUrl& repositoryURL, const QString& repositoryIdentifier = {},
                                         const QString& title = {});
    static VLBookmarkDescription bookmarkDescriptionWithType(int type) { return VLBookmarkDescription(type); }

    // 1 folder, 2 repository bookmark, 3 root; 0 when made empty.
    int type() const { return m_type; }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const QUrl& repositoryURL() const { return m_repositoryURL; }
    void setRepositoryURL(const QUrl& url) { m_repositoryURL = url; }
    // The uuid a repository record made for this bookmark should carry.
    const QString& repositoryIdentifier() const { return m_repositoryIdentifier; }
    void setRepositoryIdentifier(const QString& identifier) { m_repositoryIdentifier = identifier; }
    const QList<VLBookmarkDescription>& children() const { return m_children; }
    void setChildren(const QList<VLBookmarkDescription>& children) { m_children = children; }

    // A known type; a repository with an absolute local file URL; a folder with a title.
    bool validate() const;
    bool operator==(const VLBookmarkDescription& other) const = default;

private:
    int m_type = 0;
    QString m_title;
    QUrl m_repositoryURL;
    QString m_repositoryIdentifier;
    QList<VLBookmarkDescription> m_children;
};

#pragma once

#include "KDListItem.h"

#include <QString>
#include <QUrl>
#include <memory>

class VLGitRepository;

enum class VLQuickOpenItemType { None = 0, Group = 1, LocalRepository = 2 };

// A row of quick open: a group title or a repository of the store, under its bookmark's name when it
// has one. Its identifier names it across reloads.
class VLQuickOpenItem : public KDListItem {
public:
    explicit VLQuickOpenItem(VLQuickOpenItemType type);
    static QString stringRepresentationForQuickOpenItemType(VLQuickOpenItemType type);
    static std::shared_ptr<VLQuickOpenItem> groupItemWithTitle(const QString& title);
    // Items of the repositories, made together: they share one allocation and one reference count,
    // so that copying a long list of them touches one counter, not one per item spread over the heap.
    static QList<std::shared_ptr<VLQuickOpenItem>>
    repositoryItemsWithRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories);
    // The identifier a repository's item has.
    static QString identifierForRepository(const VLGitRepository& repository);
    // A repository item takes the repository's current title, folder and record.
    void updateWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    VLQuickOpenItemType type() const { return m_type; }
    QString identifier() const override;
    const std::shared_ptr<VLGitRepository>& representedObject() const { return m_representedObject; }
    void setRepresentedObject(std::shared_ptr<VLGitRepository> repository)
    {
        m_representedObject = std::move(repository);
    }
    const QString& title() const { return m_title; }
    void setTitle(QString title);
    const QUrl& repositoryURL() const { return m_repositoryURL; }
    void setRepositoryURL(QUrl url) { m_repositoryURL = std::move(url); }
    bool isGroupItem() const { return m_type == VLQuickOpenItemType::Group; }
    bool isBookmarked() const;

private:
    VLQuickOpenItemType m_type;
    std::shared_ptr<VLGitRepository> m_representedObject;
    QString m_title;
    QUrl m_repositoryURL;
    // Made once (a group's again with its title): list diffs ask it of every item.
    QString m_identifier;
};

using VLQuickOpenItemPtr = std::shared_ptr<VLQuickOpenItem>;

#include "VLQuickOpenLocalRepositoriesLoader.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLQuickActionSearchRule.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

void VLQuickOpenLocalRepositoriesLoader::reload()
{
    const auto& context = managedObjectContext();
    m_repositories = context
                         ? VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(*context, nullptr)
                               .value_or(QList<std::shared_ptr<VLGitRepository>>())
                         : QList<std::shared_ptr<VLGitRepository>>();
    struct Entry {
        VLQuickOpenItemPtr item;
        bool isBookmarked;
        QDateTime lastOpened;
    };
    std::vector<Entry> entries;
    for (const auto& repository : m_repositories)
        if (repository->isValid() && !repository->isIgnored()) {
            auto item = VLQuickOpenItem::repositoryItemWithRepository(repository);
            entries.push_back({item, item->isBookmarked(), repository->lastOpenedDate()});
        }
    // A repository never opened goes after every opened one of its group.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.isBookmarked != b.isBookmarked)
            return a.isBookmarked;
        if (a.lastOpened.isValid() != b.lastOpened.isValid())
            return a.lastOpened.isValid();
        if (a.lastOpened != b.lastOpened)
            return a.lastOpened > b.lastOpened;
        return a.item->title() < b.item->title();
    });
    m_orderedItems.clear();
    for (const Entry& entry : entries)
        m_orderedItems.append(entry.item);
    m_items.reset();
}

void VLQuickOpenLocalRepositoriesLoader::setSearchPattern(const QString& pattern)
{
    if (pattern != searchPattern())
        m_items.reset();
    VLQuickOpenItemLoader::setSearchPattern(pattern);
}

QList<VLQuickOpenItemPtr> VLQuickOpenLocalRepositoriesLoader::items()
{
    if (m_items)
        return *m_items;
    const QString& pattern = searchPattern();
    QList<VLQuickOpenItemPtr> kept;
    if (pattern.isEmpty()) {
        kept = m_orderedItems;
    } else {
        for (const auto& item : m_orderedItems) {
            const QString path = item->repositoryURL().isLocalFile() ? item->repositoryURL().toLocalFile()
                                                                     : item->repositoryURL().path();
            if (VLQuickActionSearchRule::textMatches(item->title(), pattern) ||
                VLQuickActionSearchRule::textMatches(QFileInfo(QDir::cleanPath(path)).fileName(), pattern) ||
                path.contains(pattern))
                kept.append(item);
        }
    }
    m_items = kept;
    return kept;
}

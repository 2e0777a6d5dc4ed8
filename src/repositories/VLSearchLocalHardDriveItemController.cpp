/*
 * Builds the rows for stored repositories that have no bookmark and applies the user's ticks to
 * them. The ticked paths are kept apart from the rows, so they survive a reload that replaces
 * every row.
 */
#include "VLSearchLocalHardDriveItemController.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

#include <algorithm>

void VLSearchLocalHardDriveItemController::reload()
{
    m_items.clear();
    const auto context = ManagedObjectContext::mainContext();
    ErrorPtr ignored;
    // Without a main context, or if the fetch yields nothing, the list ends up empty and the
    // handler is still called.
    const auto repositories =
        context ? VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(*context, &ignored) : std::nullopt;
    for (const auto& repository : repositories.value_or(QList<std::shared_ptr<VLGitRepository>>())) {
        if (repository->bookmark() || repository->fileURL().isEmpty())
            continue;
        auto item = VLSearchLocalHardDriveItem::itemWithRepository(*repository);
        item.setSelected(m_selectedPaths.contains(item.repositoryURL().toLocalFile()));
        m_items.append(item);
    }
    // The stable sort keeps repositories with equal names in the order they were fetched.
    std::stable_sort(m_items.begin(), m_items.end(), [](const auto& a, const auto& b) {
        return a.repositoryName().compare(b.repositoryName(), Qt::CaseInsensitive) < 0;
    });
    if (m_didUpdateHandler)
        m_didUpdateHandler();
}

void VLSearchLocalHardDriveItemController::setSelectedItems(const QList<QUrl>& urls)
{
    m_selectedItems = urls;
    // The new ticks replace the old ones, and the update handler is not called.
    m_selectedPaths.clear();
    for (const QUrl& url : urls)
        m_selectedPaths.insert(url.toLocalFile());
    for (auto& item : m_items)
        item.setSelected(m_selectedPaths.contains(item.repositoryURL().toLocalFile()));
}

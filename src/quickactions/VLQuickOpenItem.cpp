/*
 * Builds quick open's rows and the identifiers that tell them apart. A group's identifier follows
 * its title, while a repository row made here in bulk gets its identifier once, from the
 * repository, so renaming the bookmark changes the title but not the identity. The title, folder
 * and record of a repository row are filled in together by updateWithRepository, which needs a
 * non-null repository.
 */
#include "VLQuickOpenItem.h"

#include "Assert.h"
#include "VLBookmark.h"
#include "VLGitRepository.h"

#include <vector>

VLQuickOpenItem::VLQuickOpenItem(VLQuickOpenItemType type)
    : m_type(type)
{
    VL_PARAMETER_ASSERT(type != VLQuickOpenItemType::None, "type");
}

QString VLQuickOpenItem::stringRepresentationForQuickOpenItemType(VLQuickOpenItemType type)
{
    switch (type) {
    case VLQuickOpenItemType::None:
        return QStringLiteral("None");
    case VLQuickOpenItemType::Group:
        return QStringLiteral("Group");
    case VLQuickOpenItemType::LocalRepository:
        return QStringLiteral("LocalRepository");
    }
    return QString();
}

std::shared_ptr<VLQuickOpenItem> VLQuickOpenItem::groupItemWithTitle(const QString& title)
{
    // An empty title passes, a null one does not.
    VL_PARAMETER_ASSERT(!title.isNull(), "title");
    auto item = std::make_shared<VLQuickOpenItem>(VLQuickOpenItemType::Group);
    item->setTitle(title);
    return item;
}

QList<std::shared_ptr<VLQuickOpenItem>>
VLQuickOpenItem::repositoryItemsWithRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories)
{
    // Each returned pointer shares ownership of the whole block, so one row still held keeps all
    // rows of the call in memory.
    auto block = std::make_shared<std::vector<VLQuickOpenItem>>();
    block->reserve(size_t(repositories.size()));
    QList<std::shared_ptr<VLQuickOpenItem>> items;
    items.reserve(repositories.size());
    for (const auto& repository : repositories) {
        VL_PARAMETER_ASSERT(repository, "repository");
        // Null entries are skipped, so the result can be shorter than the input and its indexes
        // need not line up.
        if (!repository)
            continue;
        VLQuickOpenItem& item = block->emplace_back(VLQuickOpenItemType::LocalRepository);
        item.m_identifier = identifierForRepository(*repository);
        item.updateWithRepository(repository);
        // Never moved: the block was reserved for every item.
        items.append(std::shared_ptr<VLQuickOpenItem>(block, &item));
    }
    return items;
}

QString VLQuickOpenItem::identifierForRepository(const VLGitRepository& repository)
{
    return stringRepresentationForQuickOpenItemType(VLQuickOpenItemType::LocalRepository) + QLatin1Char('/') +
           repository.identifier();
}

void VLQuickOpenItem::updateWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    const auto bookmark = repository->bookmark();
    setTitle(bookmark ? bookmark->name() : repository->name());
    setRepositoryURL(repository->fileURL());
    setRepresentedObject(repository);
}

QString VLQuickOpenItem::identifier() const
{
    // A row that was given no identifier answers with its bare type name, so two such repository
    // rows would count as the same item.
    return m_identifier.isEmpty() ? stringRepresentationForQuickOpenItemType(m_type) : m_identifier;
}

void VLQuickOpenItem::setTitle(QString title)
{
    m_title = std::move(title);
    // A group titled Work becomes Group/Work; other types keep the identifier they have.
    if (m_type == VLQuickOpenItemType::Group)
        m_identifier = stringRepresentationForQuickOpenItemType(m_type) + QLatin1Char('/') + m_title;
}

bool VLQuickOpenItem::isBookmarked() const
{
    return m_representedObject && m_representedObject->bookmark();
}

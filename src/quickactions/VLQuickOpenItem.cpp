#include "VLQuickOpenItem.h"

#include "Assert.h"
#include "VLBookmark.h"
#include "VLGitRepository.h"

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
    VL_PARAMETER_ASSERT(!title.isNull(), "title");
    auto item = std::make_shared<VLQuickOpenItem>(VLQuickOpenItemType::Group);
    item->setTitle(title);
    return item;
}

std::shared_ptr<VLQuickOpenItem>
VLQuickOpenItem::repositoryItemWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
    auto item = std::make_shared<VLQuickOpenItem>(VLQuickOpenItemType::LocalRepository);
    if (!repository)
        return item;
    const auto bookmark = repository->bookmark();
    item->setTitle(bookmark ? bookmark->name() : repository->name());
    item->setRepositoryURL(repository->fileURL());
    item->setRepresentedObject(repository);
    item->m_identifier =
        stringRepresentationForQuickOpenItemType(item->m_type) + QLatin1Char('/') + repository->identifier();
    return item;
}

QString VLQuickOpenItem::identifier() const
{
    return m_identifier.isEmpty() ? stringRepresentationForQuickOpenItemType(m_type) : m_identifier;
}

void VLQuickOpenItem::setTitle(QString title)
{
    m_title = std::move(title);
    if (m_type == VLQuickOpenItemType::Group)
        m_identifier = stringRepresentationForQuickOpenItemType(m_type) + QLatin1Char('/') + m_title;
}

bool VLQuickOpenItem::isBookmarked() const
{
    return m_representedObject && m_representedObject->bookmark();
}

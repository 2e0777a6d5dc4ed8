#include "VLBookmark.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

std::shared_ptr<VLBookmark> VLBookmark::bookmarkWithID(const ObjectID& bookmarkID,
                                                       ManagedObjectContext& context, ErrorPtr* error)
{
    return std::dynamic_pointer_cast<VLBookmark>(context.existingObjectWithID(bookmarkID, error));
}

std::shared_ptr<VLGitRepository> VLBookmark::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

void VLBookmark::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    setToOne(QStringLiteral("repository"), repository);
}

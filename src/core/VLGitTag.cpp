/*
 * Creates tag records, typed on insertion and named by their full ref name, and keeps their link
 * to the repository.
 */
#include "VLGitTag.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

std::shared_ptr<VLGitTag> VLGitTag::tagWithFullRefName(const QString& fullRefName,
                                                       ManagedObjectContext& context)
{
    auto tag = context.insert<VLGitTag>();
    // Only the name is set here; the repository is linked separately through setRepository.
    tag->setFullRefName(fullRefName);
    return tag;
}

void VLGitTag::awakeFromInsert()
{
    setType(VLGitRefType::Tag);
}

std::shared_ptr<VLGitRepository> VLGitTag::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

void VLGitTag::setRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    setToOne(QStringLiteral("repository"), repository);
}

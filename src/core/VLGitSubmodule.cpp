#include "VLGitSubmodule.h"

#include "KDURLAdditions.h"
#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLGitSubmoduleCustomOptions.h"
#include "VLGitSubmoduleDefaultOptions.h"

#include <QDir>

std::shared_ptr<VLGitSubmodule> VLGitSubmodule::submoduleWithObjectID(const ObjectID& objectID,
                                                                      ManagedObjectContext& context)
{
    return std::dynamic_pointer_cast<VLGitSubmodule>(context.existingObjectWithID(objectID, nullptr));
}

void VLGitSubmodule::awakeFromInsert()
{
    const auto context = managedObjectContext();
    setToOne(QStringLiteral("defaultConfig"), context->insert<VLGitSubmoduleDefaultOptions>());
    setToOne(QStringLiteral("customConfig"), context->insert<VLGitSubmoduleCustomOptions>());
}

std::shared_ptr<VLGitRepository> VLGitSubmodule::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

std::shared_ptr<VLGitRepository> VLGitSubmodule::submoduleRepository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("submoduleRepository"));
}

void VLGitSubmodule::setSubmoduleRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    setToOne(QStringLiteral("submoduleRepository"), repository);
}

std::shared_ptr<VLGitSubmoduleDefaultOptions> VLGitSubmodule::defaultConfig() const
{
    return toOneAs<VLGitSubmoduleDefaultOptions>(QStringLiteral("defaultConfig"));
}

std::shared_ptr<VLGitSubmoduleCustomOptions> VLGitSubmodule::customConfig() const
{
    return toOneAs<VLGitSubmoduleCustomOptions>(QStringLiteral("customConfig"));
}

bool VLGitSubmodule::isValid() const
{
    switch (status()) {
    case VLGitSubmoduleStatus::Uninitialized:
    case VLGitSubmoduleStatus::Clean:
    case VLGitSubmoduleStatus::Updated:
    case VLGitSubmoduleStatus::Unmerged:
        return true;
    default:
        return false;
    }
}

bool VLGitSubmodule::isRegistered() const
{
    const auto custom = customConfig();
    return !isStatusUninitialized() || (custom && !custom->url().isEmpty());
}

QUrl VLGitSubmodule::absoluteFileURL() const
{
    const auto superproject = repository();
    if (!superproject || superproject->fileURL().isEmpty())
        return {};
    return normalizedRepositoryURL(
        QUrl::fromLocalFile(QDir(superproject->fileURL().toLocalFile()).filePath(path())));
}

bool VLGitSubmodule::isSynchronizable() const
{
    const auto own = submoduleRepository();
    return isValid() && own && own->isValid() && !isStatusUninitialized() && !isStatusUnmerged();
}

bool VLGitSubmodule::canSynchronize() const
{
    const auto shared = defaultConfig();
    if (!isSynchronizable() || !shared || shared->url().isEmpty())
        return false;
    const auto custom = customConfig();
    if (shared->url() != (custom ? custom->url() : QString()))
        return true;
    return !remoteUrl().isEmpty() && shared->url() != remoteUrl();
}

bool VLGitSubmodule::needsSynchronizing() const
{
    return isSynchronizable() && !remoteUrl().isEmpty() && url() != remoteUrl();
}

QVariantMap VLGitSubmodule::dictionaryRepresentation() const
{
    return {
        {QStringLiteral("path"), path()}, {QStringLiteral("name"), name()}, {QStringLiteral("url"), url()}};
}

#include "VLGitUpdateRemoteServiceRepositoryOperation.h"

#include "ManagedObjectContext.h"
#include "VLGitRemote.h"
#include "VLServiceRepository.h"

#include <QCoreApplication>

VLGitUpdateRemoteServiceRepositoryOperation::VLGitUpdateRemoteServiceRepositoryOperation(
    std::shared_ptr<ManagedObjectContext> context, const std::shared_ptr<VLGitRepository>& repository,
    QList<Link> links)
    : VLGitRepositoryOperation(std::move(context), repository,
                               {QCoreApplication::translate("VLGitUpdateRemoteServiceRepositoryOperation",
                                                            "Update Remote Service Repository"),
                                VLGitRepositoryOperationType::Remotes, true,
                                QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)}})
    , m_links(std::move(links))
{
}

std::optional<VLUpdateChangeset> VLGitUpdateRemoteServiceRepositoryOperation::changeset() const
{
    std::lock_guard lock(m_mutex);
    return m_changeset;
}

void VLGitUpdateRemoteServiceRepositoryOperation::execute()
{
    const ErrorPtr error = saveRepositoryEdit([this](const std::shared_ptr<VLGitRepository>&,
                                                     ManagedObjectContext& context,
                                                     VLUpdateChangeset& changeset, ErrorPtr* error) {
        for (const Link& link : m_links) {
            const auto remote =
                std::dynamic_pointer_cast<VLGitRemote>(context.existingObjectWithID(link.remoteID, error));
            const auto serviceRepository = std::dynamic_pointer_cast<VLServiceRepository>(
                context.existingObjectWithID(link.serviceRepositoryID, error));
            if (!remote || !serviceRepository)
                return false;
            const auto linked = remote->serviceRepository();
            if (linked && linked->objectID() == serviceRepository->objectID())
                continue;
            remote->setServiceRepository(serviceRepository);
            changeset.addUpdatedObject(*remote);
        }
        std::lock_guard lock(m_mutex);
        m_changeset = changeset;
        return true;
    });
    if (error)
        finishWithError(error);
}

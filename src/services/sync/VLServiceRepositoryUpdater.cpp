#include "VLServiceRepositoryUpdater.h"

#include "VLServiceRepository.h"
#include "VLServiceRepositoryAdapter.h"

void VLServiceRepositoryUpdater::updateServiceRepository(VLServiceRepository& repository,
                                                         const VLServiceRepositoryAdapter& fetched)
{
    const auto text = [](const QString& value, const QString& stored, auto set) {
        if (!value.isNull() && value != stored)
            set(value);
    };
    const auto url = [](const QUrl& value, const QUrl& stored, auto set) {
        if (!value.isEmpty() && value.toString() != stored.toString())
            set(value);
    };
    const auto date = [](const QDateTime& value, const QDateTime& stored, auto set) {
        if (value.isValid() && value != stored)
            set(value);
    };
    auto& r = repository;
    text(fetched.serviceRepositoryParentRepositoryID(), r.parentRepositoryID(),
         [&](const QString& v) { r.setParentRepositoryID(v); });
    text(fetched.serviceRepositoryName(), r.name(), [&](const QString& v) { r.setName(v); });
    text(fetched.serviceRepositoryTitle(), r.title(), [&](const QString& v) { r.setTitle(v); });
    url(fetched.serviceRepositoryCloneURL(), r.cloneURL(), [&](const QUrl& v) { r.setCloneURL(v); });
    url(fetched.serviceRepositoryWebURL(), r.webURL(), [&](const QUrl& v) { r.setWebURL(v); });
    text(fetched.serviceRepositorySSHURL(), r.sshURLString(),
         [&](const QString& v) { r.setSshURLString(v); });
    text(fetched.serviceRepositoryDescription(), r.userDescription(),
         [&](const QString& v) { r.setUserDescription(v); });
    date(fetched.serviceRepositoryCreationDate(), r.creationDate(),
         [&](const QDateTime& v) { r.setCreationDate(v); });
    date(fetched.serviceRepositoryLastCommitDate(), r.lastCommitDate(),
         [&](const QDateTime& v) { r.setLastCommitDate(v); });
    date(fetched.serviceRepositoryUpdatedDate(), r.updatedDate(),
         [&](const QDateTime& v) { r.setUpdatedDate(v); });
    r.setForked(fetched.isServiceRepositoryForked());
    if (r.forkURL().isEmpty() && !fetched.serviceRepositoryForkURL().isEmpty())
        r.setForkURL(fetched.serviceRepositoryForkURL());
    r.setAccessType(fetched.serviceRepositoryAccessType());
    r.setSCMType(fetched.serviceRepositorySCMType());
    r.setForks(fetched.serviceRepositoryForks());
    r.setWatchers(fetched.serviceRepositoryWatchers());
}

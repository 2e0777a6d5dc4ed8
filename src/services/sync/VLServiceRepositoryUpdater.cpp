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
    auto& r = repository;
    // A URL compares in the spelling the record stores: reading the stored text back into a URL
    // for every fetched repository cost more than the rest of its merge.
    const auto url = [&r](const QUrl& value, const QString& key) {
        if (value.isEmpty())
            return;
        const QString encoded = value.toString(QUrl::FullyEncoded);
        if (encoded != r.stringValue(key))
            r.setValue(key, encoded);
    };
    const auto date = [](const QDateTime& value, const QDateTime& stored, auto set) {
        if (value.isValid() && value != stored)
            set(value);
    };
    text(fetched.serviceRepositoryParentRepositoryID(), r.parentRepositoryID(),
         [&](const QString& v) { r.setParentRepositoryID(v); });
    text(fetched.serviceRepositoryName(), r.name(), [&](const QString& v) { r.setName(v); });
    text(fetched.serviceRepositoryTitle(), r.title(), [&](const QString& v) { r.setTitle(v); });
    url(fetched.serviceRepositoryCloneURL(), QStringLiteral("cloneURLString"));
    url(fetched.serviceRepositoryWebURL(), QStringLiteral("webURLString"));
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
    // Read before written: a write of an equal value costs more than the read.
    const auto follow = [](const auto& value, const auto& stored, auto set) {
        if (value != stored)
            set(value);
    };
    follow(fetched.isServiceRepositoryForked(), r.isForked(), [&](bool v) { r.setForked(v); });
    if (r.stringValue(QStringLiteral("forkURLString")).isEmpty() &&
        !fetched.serviceRepositoryForkURL().isEmpty())
        r.setForkURL(fetched.serviceRepositoryForkURL());
    follow(fetched.serviceRepositoryAccessType(), r.accessType(),
           [&](VLServiceRepositoryAccessType v) { r.setAccessType(v); });
    follow(fetched.serviceRepositorySCMType(), r.SCMType(),
           [&](VLServiceRepositorySCMType v) { r.setSCMType(v); });
    follow(fetched.serviceRepositoryForks(), r.forks(), [&](qint64 v) { r.setForks(v); });
    follow(fetched.serviceRepositoryWatchers(), r.watchers(), [&](qint64 v) { r.setWatchers(v); });
}

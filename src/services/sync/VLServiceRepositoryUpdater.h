#pragma once

#include "VLServiceEnumerations.h"

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <memory>

class VLServiceAccount;
class VLServiceRepository;
class VLServiceRepositoryAdapter;

// Copies one fetched repository onto its record; never saves. A value the service leaves out
// never clears a stored one, numbers and flags always follow the service, a fork's origin is
// kept once known, and what compares equal is not written.
class VLServiceRepositoryUpdater {
public:
    // A fetched repository's values in the form the record keeps them, read without touching a
    // record: a merge reads them before it takes the context, which serves one merge at a time.
    struct FetchedValues {
        QString parentRepositoryID;
        QString name;
        QString title;
        QString cloneURLString;
        QString webURLString;
        QString sshURLString;
        QString userDescription;
        QDateTime creationDate;
        QDateTime lastCommitDate;
        QDateTime updatedDate;
        bool isForked = false;
        QUrl forkURL;
        VLServiceRepositoryAccessType accessType = VLServiceRepositoryAccessType::Private;
        VLServiceRepositorySCMType SCMType = VLServiceRepositorySCMType::Git;
        qint64 forks = 0;
        qint64 watchers = 0;
    };
    static FetchedValues fetchedValues(const VLServiceRepositoryAdapter& fetchedServiceRepository);

    static void updateServiceRepository(VLServiceRepository& serviceRepository,
                                        const VLServiceRepositoryAdapter& fetchedServiceRepository);
    static void updateServiceRepository(VLServiceRepository& serviceRepository, const FetchedValues& fetched);
    // A new record of the owner for a repository fetched for the first time (its name not empty),
    // holding what updateServiceRepository writes onto a record that holds nothing yet: its values
    // set in one go and none read, as a merge makes them by the thousand.
    static std::shared_ptr<VLServiceRepository>
    newServiceRepository(const std::shared_ptr<VLServiceAccount>& owner, const QString& repositoryID,
                         const FetchedValues& fetched);
};

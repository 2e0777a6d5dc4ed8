#pragma once

#include "Error.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class ManagedObjectContext;
class QUrl;
class VLGitRepository;

// The repository records of a context read in one fetch, for finding many folders or identifiers
// without a fetch each: a folder is found as VLGitRepository::fetchRepositoryWithFileURL finds it,
// the first record by insertion where two share it. Records inserted after the read are found
// once added; records deleted after it still are. Used on the context's queue.
class VLGitRepositoryLookup {
public:
    // Nothing with the store's error when the records cannot be read.
    static std::optional<VLGitRepositoryLookup> lookupWithManagedObjectContext(ManagedObjectContext& context,
                                                                               ErrorPtr* error);

    std::shared_ptr<VLGitRepository> repositoryWithFileURL(const QUrl& fileURL) const;
    std::shared_ptr<VLGitRepository> repositoryWithUUID(const QString& uuid) const;
    // A record inserted since the read: found from now on unless an earlier one has its folder or uuid.
    void addRepository(const std::shared_ptr<VLGitRepository>& repository);

private:
    QHash<QString, std::shared_ptr<VLGitRepository>> m_repositoriesByFileURL;
    QHash<QString, std::shared_ptr<VLGitRepository>> m_repositoriesByUUID;
};

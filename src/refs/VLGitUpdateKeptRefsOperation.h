#pragma once

#include "VLGitRepositoryOperation.h"

#include <QSet>
#include <optional>

class VLGitKeptRefListing;

// Base of the reloads of one kind of ref records from git (branches, tags). With a kept listing,
// a listing that is the kept one reads and writes no record, and otherwise only the records of
// the refs that changed since are read; what was saved is kept for the next reload.
class VLGitUpdateKeptRefsOperation : public VLGitRepositoryOperation {
public:
    // `refKind` names the refs in the activity log's steps ("branches").
    VLGitUpdateKeptRefsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository,
                                 VLGitRepositoryOperationTraits traits, QString refKind);

    void setKeptListing(std::shared_ptr<VLGitKeptRefListing> keptListing)
    {
        m_keptListing = std::move(keptListing);
    }

protected:
    // Lists the refs from git and says how many there are; nothing with git's error.
    virtual std::optional<qsizetype> loadGitRefs(ErrorPtr* error) = 0;
    // The listing kept of the loaded refs (VLGitKeptRefListing).
    virtual QByteArray keptListingOfGitRefs() const = 0;
    // Brings the records in line with the loaded refs, only those of `changedRefNames` when given,
    // and says what changed; false with the store's error.
    virtual bool updateRecords(const std::shared_ptr<VLGitRepository>& repository,
                               const std::optional<QSet<QString>>& changedRefNames,
                               VLUpdateChangeset& changeset, ErrorPtr* error) = 0;

private:
    void execute() final;
    bool saveManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error) final;

    const QString m_refKind;
    std::shared_ptr<VLGitKeptRefListing> m_keptListing;
};

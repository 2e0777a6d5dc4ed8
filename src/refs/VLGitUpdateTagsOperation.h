/*
 * Declares the tag variant of the kept-ref reload, which adds only the loaded tag list to the
 * state held by its base. The base class owns the control flow and calls the three overrides
 * during its own execute.
 */
#pragma once

#include "VLGitUpdateKeptRefsOperation.h"
#include "ZODivTag.h"

#include <QList>

// Refreshes the repository's tag records from git; the changeset says what changed.
class VLGitUpdateTagsOperation : public VLGitUpdateKeptRefsOperation {
public:
    VLGitUpdateTagsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                             const std::shared_ptr<VLGitRepository>& repository);
    // Leaving out the kept listing gives a full update of the tag records.
    static std::shared_ptr<VLGitUpdateTagsOperation>
    operationWithManagedObjectContext(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                      const std::shared_ptr<VLGitRepository>& repository,
                                      std::shared_ptr<VLGitKeptRefListing> keptListing = nullptr);

protected:
    std::optional<qsizetype> loadGitRefs(ErrorPtr* error) override;
    QByteArray keptListingOfGitRefs() const override;
    bool updateRecords(const std::shared_ptr<VLGitRepository>& repository,
                       const std::optional<QSet<QString>>& changedRefNames, VLUpdateChangeset& changeset,
                       ErrorPtr* error) override;

private:
    // Filled by loadGitRefs and read by the other two overrides, so it is empty until a load has
    // succeeded.
    QList<ZODivTag> m_gitTags;
};

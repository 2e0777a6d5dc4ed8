/*
 * Keeps one list of tree entries per repository record in a process-wide hash keyed by the
 * record's ID. An update looks the record up in the main context first and then replaces the whole
 * list; readers fetch it by the same ID.
 */
#include "VLGitRepositoryTreeEntries.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"

#include <QHash>

namespace {

QHash<ObjectID, QList<VLGitTreeEntry>>& treeEntriesByRepositoryID()
{
    static QHash<ObjectID, QList<VLGitTreeEntry>> treeEntries;
    return treeEntries;
}

} // namespace

bool VLGitRepositoryTreeEntries::updateTreeEntries(const QList<VLGitTreeEntry>& treeEntries,
                                                   const ObjectID& repositoryID, ErrorPtr* error)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(!repositoryID.isNull(), "repositoryID");
    ErrorPtr fetchError;
    if (!VLGitRepository::repositoryWithID(repositoryID, *ManagedObjectContext::mainContext(), &fetchError)) {
        // Entries of a record that is gone are dropped rather than kept for nothing.
        treeEntriesByRepositoryID().remove(repositoryID);
        // The fetch can find no record without reporting an error of its own; the caller then
        // still gets one.
        setError(error, fetchError
                            ? fetchError
                            : VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitInvalidRepositoryError));
        return false;
    }
    treeEntriesByRepositoryID().insert(repositoryID, treeEntries);
    return true;
}

QList<VLGitTreeEntry> VLGitRepositoryTreeEntries::treeEntriesForRepositoryWithID(const ObjectID& repositoryID)
{
    VL_ASSERT_MAIN_THREAD();
    // An unknown ID gives an empty list, and the lookup adds no key to the hash.
    return treeEntriesByRepositoryID().value(repositoryID);
}

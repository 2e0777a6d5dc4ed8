#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "VLGitTreeEntry.h"

#include <QList>

// The tree entries at HEAD of the main context's repository records, held in memory only and
// touched on the main thread only.
class VLGitRepositoryTreeEntries {
public:
    // False, with the fetch's error, when the main context holds no such record.
    static bool updateTreeEntries(const QList<VLGitTreeEntry>& treeEntries, const ObjectID& repositoryID,
                                  ErrorPtr* error);
    // Empty until the first update.
    static QList<VLGitTreeEntry> treeEntriesForRepositoryWithID(const ObjectID& repositoryID);
};

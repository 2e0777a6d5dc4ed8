/*
 * Adds a Git object type to what a file entry holds, with no setter to change it later. An entry
 * is built from its parts or from a ZODivTreeEntry, for which a forward declaration is enough
 * here.
 */
#pragma once

#include "VLGitFileEntry.h"

struct ZODivTreeEntry;

// One entry of a revision's tree.
class VLGitTreeEntry : public VLGitFileEntry {
public:
    VLGitTreeEntry(VLGitRepositoryDescriptor repositoryDescriptor, QString filePath,
                   std::optional<QString> objectHash, VLGitFileMode fileMode, VLGitObjectType objectType);
    static VLGitTreeEntry treeEntryWithZODivTreeEntry(const ZODivTreeEntry& treeEntry,
                                                      const VLGitRepositoryDescriptor& repositoryDescriptor);

    VLGitObjectType objectType() const { return m_objectType; }

private:
    VLGitObjectType m_objectType;
};

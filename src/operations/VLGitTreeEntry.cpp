/*
 * Builds a tree entry from one that git listed. The conversion maps git's file mode and object
 * type to the program's own types; the fields shared with other file entries go to the base class,
 * and the object type is kept here.
 */
#include "VLGitTreeEntry.h"

#include "VLGitHelpers.h"
#include "ZODivTreeEntry.h"

VLGitTreeEntry::VLGitTreeEntry(VLGitRepositoryDescriptor repositoryDescriptor, QString filePath,
                               std::optional<QString> objectHash, VLGitFileMode fileMode,
                               VLGitObjectType objectType)
    : VLGitFileEntry(std::move(repositoryDescriptor), std::move(filePath), std::move(objectHash), fileMode)
    , m_objectType(objectType)
{
}

VLGitTreeEntry
VLGitTreeEntry::treeEntryWithZODivTreeEntry(const ZODivTreeEntry& treeEntry,
                                            const VLGitRepositoryDescriptor& repositoryDescriptor)
{
    // An empty hash becomes an absent one, so callers test for presence instead of comparing with
    // an empty string.
    return VLGitTreeEntry(repositoryDescriptor, treeEntry.filePath,
                          treeEntry.objectHash.isEmpty() ? std::nullopt : std::optional(treeEntry.objectHash),
                          VLGitHelpers::fileModeFromGitFileMode(unsigned(treeEntry.fileMode)),
                          VLGitHelpers::objectTypeFromGitObjectType(unsigned(treeEntry.objectType)));
}

#pragma once

#include "VLGitFileEntry.h"

#include <optional>

struct ZODivTreeEntry;

// One entry of a revision's tree.
class VLGitTreeEntry : public VLGitFileEntry {
public:
    VLGitTreeEntry(VLGitRepositoryDescriptor repositoryDescriptor, QString filePath,
                   std::optional<QString> objectHash, VLGitFileMode fileMode, VLGitObjectType objectType,
                   std::optional<qint64> fileSize);
    static VLGitTreeEntry treeEntryWithZODivTreeEntry(const ZODivTreeEntry& treeEntry,
                                                      const VLGitRepositoryDescriptor& repositoryDescriptor);

    VLGitObjectType objectType() const { return m_objectType; }
    // Blobs only.
    const std::optional<qint64>& fileSize() const { return m_fileSize; }

private:
    VLGitObjectType m_objectType;
    std::optional<qint64> m_fileSize;
};

#pragma once

#include "VLGitChangesetEntry.h"

#include <optional>

// One row of a commit's file list: a changed file, or the marker that stands alone when no
// changed file is listed.
class VLCommitChangesetItem {
public:
    enum class Type { Empty = 0, ChangedFile = 1 };

    static VLCommitChangesetItem itemWithChangesetEntry(const VLGitChangesetEntry& entry)
    {
        return VLCommitChangesetItem(entry);
    }
    static VLCommitChangesetItem emptyItem() { return VLCommitChangesetItem(std::nullopt); }

    Type type() const { return m_entry ? Type::ChangedFile : Type::Empty; }
    bool isEmptyItem() const { return !m_entry; }
    // Set for a changed file only.
    const std::optional<VLGitChangesetEntry>& entry() const { return m_entry; }

private:
    explicit VLCommitChangesetItem(std::optional<VLGitChangesetEntry> entry)
        : m_entry(std::move(entry))
    {
    }

    std::optional<VLGitChangesetEntry> m_entry;
};

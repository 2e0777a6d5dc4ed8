#pragma once

#include "VLManagedObjectPasteboardItem.h"

#include <memory>

class VLGitStash;

// A stash dragged out of the stashes list, by its record: dropped on the sidebar's working copy or
// HEAD branch it is applied there, in its own repository only. Main thread only.
class VLGitStashPasteboardItem : public VLManagedObjectPasteboardItem {
public:
    explicit VLGitStashPasteboardItem(const std::shared_ptr<VLGitStash>& stash);

    QStringList writableTypes() const override;

    // The stash the pasteboard carries; none when it carries none, or a record that is no stash
    // (any program may write our types).
    static std::shared_ptr<VLGitStash> stashWithPasteboard(const QMimeData& pasteboard);
};

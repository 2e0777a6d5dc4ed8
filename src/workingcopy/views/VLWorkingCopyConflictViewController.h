#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLGitWorkingTreeEntry.h"

#include <functional>
#include <memory>

// What the working copy shows for an unmerged file in place of its diff: the merge area's
// conflict view, installed at start. Without one the file's diff is shown.
class VLWorkingCopyConflictViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    using VLAbstractRepositoryViewController::VLAbstractRepositoryViewController;

    virtual void setWorkingTreeEntry(const VLGitWorkingTreeEntry& entry) = 0;

    using Factory = std::function<std::unique_ptr<VLWorkingCopyConflictViewController>()>;
    static void setFactory(Factory factory);
    // Null while none is installed.
    static std::unique_ptr<VLWorkingCopyConflictViewController> make();
};

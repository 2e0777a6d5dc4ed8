#pragma once

#include "VLAbstractRepositoryViewController.h"
#include "VLGitWorkingTreeEntry.h"

#include <functional>
#include <memory>

// What the working copy shows for a submodule entry in place of a file's diff: the submodules
// area's view of its state, installed at start. Without one the entry shows as a file would.
class VLWorkingCopySubmoduleDiffViewController : public VLAbstractRepositoryViewController {
    Q_OBJECT
public:
    using VLAbstractRepositoryViewController::VLAbstractRepositoryViewController;

    virtual void setWorkingTreeEntry(const VLGitWorkingTreeEntry& entry) = 0;

    using Factory = std::function<std::unique_ptr<VLWorkingCopySubmoduleDiffViewController>()>;
    static void setFactory(Factory factory);
    // Null while none is installed.
    static std::unique_ptr<VLWorkingCopySubmoduleDiffViewController> make();
};

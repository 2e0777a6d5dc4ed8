#pragma once

#include "VLMenuGenerator.h"

#include <memory>

class VLGitSubmodule;

// The "Checkout Revision" submenu of a submodule: its detached commit when no tag names it, then
// its repository's local branches, remote branches and tags, read again each time (branches, tags,
// then remotes, in the background) and listed once all are read, the checked-out one marked and disabled; "No
// revisions" when there are none. A result that comes after the generator went is dropped.
class VLSubmoduleCheckoutMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    explicit VLSubmoduleCheckoutMenuGenerator(std::shared_ptr<VLGitSubmodule> submodule);

protected:
    void makeMenuItems() override;

private:
    void menuGeneratorDidFinishReloadingBranches();
    void menuGeneratorDidFinishReloadingTags();
    void menuGeneratorDidFinishReloadingRemoteBranches();
    void addRevisionItem(const QString& title, const QString& revision, bool isCheckedOut);

    const std::shared_ptr<VLGitSubmodule> m_submodule;
};

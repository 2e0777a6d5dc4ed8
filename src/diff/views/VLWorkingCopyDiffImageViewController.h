/*
 * Declares the working-copy variant of the image diff view: its own state is an entry and a mode,
 * and three overridden hooks pass them to the loading done by the base class.
 */
#pragma once

#include "VLDiffImageDetailViewController.h"
#include "VLDiffItemController.h"
#include "VLGitWorkingTreeEntry.h"

#include <optional>

// The image diff of one working-copy entry, unstaged (mode 1) or staged (mode 2). Main thread only.
class VLWorkingCopyDiffImageViewController : public VLDiffImageDetailViewController {
    Q_OBJECT
public:
    using VLDiffImageDetailViewController::VLDiffImageDetailViewController;

    const std::optional<VLGitWorkingTreeEntry>& workingTreeEntry() const { return m_workingTreeEntry; }
    void setWorkingTreeEntry(const std::optional<VLGitWorkingTreeEntry>& entry);
    VLDiffMode diffMode() const { return m_diffMode; }
    void setDiffMode(VLDiffMode diffMode);

protected:
    // Empty without an entry.
    QString loadKey() const override;
    std::shared_ptr<VLDiffImageItemController>
    makeItemController(const std::shared_ptr<VLGitRepository>& repository) const override;
    void configureItemController(VLDiffImageItemController& controller) const override;

private:
    std::optional<VLGitWorkingTreeEntry> m_workingTreeEntry;
    // Unstaged changes are shown until another mode is set.
    VLDiffMode m_diffMode = VLDiffMode::WorkingTreeToIndex;
};

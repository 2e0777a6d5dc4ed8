#pragma once

#include "VLDiffImageItemController.h"
#include "VLDiffItemController.h"
#include "VLGitWorkingTreeEntry.h"

#include <optional>

// Loads the two pictures of one working-copy entry: mode 1 the working tree ("WORKINGTREE")
// against the index ("INDEX"), mode 2 the index against HEAD ("BASE"); an untracked file as
// mode 1. Added and untracked entries have no old side, a staged deletion no new side. Main
// thread only.
class VLWorkingCopyDiffImageItemController : public VLDiffImageItemController {
public:
    using VLDiffImageItemController::VLDiffImageItemController;
    static std::shared_ptr<VLWorkingCopyDiffImageItemController>
    controllerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    void setWorkingTreeEntry(const std::optional<VLGitWorkingTreeEntry>& entry)
    {
        m_workingTreeEntry = entry;
    }
    void setDiffMode(VLDiffMode diffMode) { m_diffMode = diffMode; }

    void reload() override;

    static QString revisionIdentifierForSource(const QString& source, const QString& path);

private:
    std::optional<VLGitWorkingTreeEntry> m_workingTreeEntry;
    VLDiffMode m_diffMode = VLDiffMode::WorkingTreeToIndex;
};

#pragma once

#include "VLGitLogOptions.h"
#include "VLGitRepositoryOperation.h"

#include <optional>

struct ZODivLogOptions;

// Base of the reads of what revisions and paths yield under log options: reads of the history
// group.
class VLGitLogQueryOperation : public VLGitRepositoryOperation {
public:
    VLGitLogQueryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                           const std::shared_ptr<VLGitRepository>& repository, QStringList revisions,
                           QStringList filePaths, std::optional<VLGitLogOptions> options);

    const QStringList& revisions() const { return m_revisions; }
    const QStringList& filePaths() const { return m_filePaths; }
    const std::optional<VLGitLogOptions>& options() const { return m_options; }

protected:
    // The options in git's terms; none are git's defaults.
    static ZODivLogOptions gitLogOptions(const std::optional<VLGitLogOptions>& options);

private:
    const QStringList m_revisions;
    const QStringList m_filePaths;
    const std::optional<VLGitLogOptions> m_options;
};

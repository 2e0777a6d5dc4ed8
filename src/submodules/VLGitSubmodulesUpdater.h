#pragma once

#include "VLUpdateChangeset.h"
#include "ZODivSubmodule.h"

#include <QList>
#include <memory>

class VLGitRepository;
class VLGitSubmodule;
class VLGitSubmoduleOptions;

// Matches the repository's submodule records to git's list by name (compared in Unicode's
// composed form): creates, updates and destroys records and their two option records, writing only
// values that differ, and records what changed. Runs on the queue of the repository's context;
// does not save.
class VLGitSubmodulesUpdater {
public:
    VLGitSubmodulesUpdater(std::shared_ptr<VLGitRepository> repository, QList<ZODivSubmodule> gitSubmodules);

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    void updateSubmodule(VLGitSubmodule& submodule, const ZODivSubmodule& gitSubmodule) const;
    void updateOptions(VLGitSubmoduleOptions& options, const std::optional<ZODivSubmoduleConfig>& config) const;
    // A password in a URL stays in git's files; the records keep the URL without it.
    QString keptURL(const QString& configuredURL) const;

    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<ZODivSubmodule> m_gitSubmodules;
    VLUpdateChangeset m_changeset;
};

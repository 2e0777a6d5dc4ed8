#pragma once

#include "Error.h"

#include <QVariantMap>
#include <memory>

class VLGitRepository;

// Sets the record's Git LFS flag: on when the LFS filter is configured and the pre-push hook runs
// Git LFS, wherever git keeps that hook. Runs git, on the queue of the record's context; does not save.
class VLGitLFSUpdater {
public:
    VLGitLFSUpdater(std::shared_ptr<VLGitRepository> repository, QVariantMap gitConfigValues);

    // Always succeeds.
    bool update(ErrorPtr* error);

private:
    bool hasLFSPrePushHook() const;

    const std::shared_ptr<VLGitRepository> m_repository;
    const QVariantMap m_gitConfigValues;
};

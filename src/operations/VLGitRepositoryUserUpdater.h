#pragma once

#include "Error.h"

#include <QVariantMap>
#include <memory>

class VLGitRepository;

// Copies the repository's Git identity from its configuration values into the record's user.
// Runs on the queue of the record's context; does not save.
class VLGitRepositoryUserUpdater {
public:
    VLGitRepositoryUserUpdater(std::shared_ptr<VLGitRepository> repository, QVariantMap gitConfigValues);

    // Always succeeds.
    bool update(ErrorPtr* error);

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const QVariantMap m_gitConfigValues;
};

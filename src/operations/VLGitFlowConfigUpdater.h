#pragma once

#include "Error.h"

#include <QVariantMap>
#include <memory>

class VLGitRepository;

// Mirrors the repository's git-flow settings in the record's git-flow configuration, which exists
// only while git-flow is set up. Runs on the queue of the record's context; does not save.
class VLGitFlowConfigUpdater {
public:
    VLGitFlowConfigUpdater(std::shared_ptr<VLGitRepository> repository, QVariantMap gitConfigValues);

    // Always succeeds.
    bool update(ErrorPtr* error);

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const QVariantMap m_gitConfigValues;
};

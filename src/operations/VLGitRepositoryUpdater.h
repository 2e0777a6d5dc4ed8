#pragma once

#include "Error.h"
#include "ZODivRepository.h"

#include <memory>

class VLGitRepository;

// Refreshes a record's description, validity and folders from its Git repository. Runs on the
// queue of the record's context (it reads the file system and runs git there); does not save.
class VLGitRepositoryUpdater {
public:
    VLGitRepositoryUpdater(std::shared_ptr<VLGitRepository> repository, ZODivRepository gitRepository);

    // Always succeeds.
    bool update(ErrorPtr* error);
    // The record's validity or folders no longer match the Git repository.
    bool needsUpdateRepository() const;

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const ZODivRepository m_gitRepository;
};

#pragma once

#include "VLActiveRepository.h"

#include <QHash>
#include <memory>

// The active repositories, keyed by the repository's uuid. Main thread only.
class VLActiveRepositoryController {
public:
    static VLActiveRepositoryController& sharedController();

    // Made on first request and kept.
    std::shared_ptr<VLActiveRepository>
    activeRepositoryForRepository(const std::shared_ptr<VLGitRepository>& repository);
    void removeActiveRepositoryForRepository(const std::shared_ptr<VLGitRepository>& repository);
    QList<std::shared_ptr<VLActiveRepository>> allActiveRepositories() const
    {
        return m_activeRepositoriesByUUID.values();
    }

private:
    VLActiveRepositoryController() = default;
    QHash<QString, std::shared_ptr<VLActiveRepository>> m_activeRepositoriesByUUID;
};

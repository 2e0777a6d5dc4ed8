/*
 * Holds the repository that the menu's one command works on. Set it before the items are made:
 * makeMenuItems() reads it at that moment, and the setter itself rebuilds nothing.
 */
#pragma once

#include "VLResponderMenuGenerator.h"

#include <memory>

class VLGitRepository;

// The menu of a repository's group of remotes: "Add Remote Repository…".
class VLRemotesGroupMenuGenerator : public VLResponderMenuGenerator {
    Q_OBJECT
public:
    using VLResponderMenuGenerator::VLResponderMenuGenerator;

    const std::shared_ptr<VLGitRepository>& gitRepository() const { return m_gitRepository; }
    void setGitRepository(std::shared_ptr<VLGitRepository> repository)
    {
        m_gitRepository = std::move(repository);
    }

protected:
    void makeMenuItems() override;

private:
    std::shared_ptr<VLGitRepository> m_gitRepository;
};

#pragma once

#include "VLMenuGenerator.h"

#include <memory>

class VLGitRepository;

// The git-flow menu of a repository: with git-flow set up, start and finish of features, hotfixes
// and releases, then "Configure Git-Flow…" and "Disable Git-Flow"; without, "Enable Git-Flow…" alone. The
// items carry their command as object name and go through the responder chain, which also decides their
// state.
class VLGitFlowMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    explicit VLGitFlowMenuGenerator(std::shared_ptr<VLGitRepository> repository);

protected:
    void makeMenuItems() override;

private:
    QAction* makeMenuItemWithTitle(const QString& title, const QString& action);

    const std::shared_ptr<VLGitRepository> m_repository;
};

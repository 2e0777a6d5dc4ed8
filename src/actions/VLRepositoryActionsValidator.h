#pragma once

#include "VLActionSenderValidator.h"

#include <QList>
#include <memory>

class VLGitRepository;

// Enables the commands of the repository list for the selected repositories.
class VLRepositoryActionsValidator : public VLActionSenderValidator {
public:
    explicit VLRepositoryActionsValidator(const QList<std::shared_ptr<VLGitRepository>>& repositories = {})
        : m_repositories(repositories)
    {
    }

    const QList<std::shared_ptr<VLGitRepository>>& repositories() const { return m_repositories; }
    void setRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories)
    {
        m_repositories = repositories;
    }

    // Exactly one repository, and it passes VLOpenRepositoryActionValidator.
    bool validateOpenRepositoryWithItem(QAction* item) const;

protected:
    void registerActions() override;

private:
    QList<std::shared_ptr<VLGitRepository>> m_repositories;
};

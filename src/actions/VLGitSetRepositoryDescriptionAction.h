#pragma once

#include "VLGitAction.h"

#include <optional>

// Stores a repository's description (none or empty included). Success or not, the repository
// info is reloaded afterwards, so the view shows what the store holds.
class VLGitSetRepositoryDescriptionAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    const std::optional<QString>& repositoryDescription() const { return m_repositoryDescription; }
    void setRepositoryDescription(const std::optional<QString>& description)
    {
        m_repositoryDescription = description;
    }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    std::optional<QString> m_repositoryDescription;
};

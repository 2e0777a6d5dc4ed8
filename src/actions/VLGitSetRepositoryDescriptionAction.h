#pragma once

#include "VLGitAction.h"

#include <optional>

class VLGitReplacedDescription;

// Stores a repository's description (none or empty included), keeping the file it replaces for
// its undo. Success or not, the repository info is reloaded afterwards, so the view shows what the
// store holds.
class VLGitSetRepositoryDescriptionAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    const std::optional<QString>& repositoryDescription() const { return m_repositoryDescription; }
    void setRepositoryDescription(const std::optional<QString>& description)
    {
        m_repositoryDescription = description;
    }
    void setReplacedDescription(std::shared_ptr<VLGitReplacedDescription> replaced)
    {
        m_replacedDescription = std::move(replaced);
    }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    std::optional<QString> m_repositoryDescription;
    std::shared_ptr<VLGitReplacedDescription> m_replacedDescription;
};

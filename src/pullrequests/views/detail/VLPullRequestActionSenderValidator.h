#pragma once

#include "VLGitActionSenderValidator.h"

class VLGitRemote;
class VLServicePullRequest;

// Enables the pull-request commands wherever their items appear (the section's own commands, the
// branch menus' Create Pull Request, the window's validation): each by the validator of its command
// for the record its item carries, the tab switches while a pull request is selected, creating
// while the selected remote takes pull requests. Main thread only.
class VLPullRequestActionSenderValidator : public VLGitActionSenderValidator {
public:
    using VLGitActionSenderValidator::VLGitActionSenderValidator;

    static std::unique_ptr<VLPullRequestActionSenderValidator>
    validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    // Kept current by the section; none outside it.
    void setSelectedRemote(const std::shared_ptr<VLGitRemote>& remote) { m_selectedRemote = remote; }
    void setSelectedServicePullRequest(const std::shared_ptr<VLServicePullRequest>& pullRequest)
    {
        m_selectedServicePullRequest = pullRequest;
    }

protected:
    void registerActions() override;

private:
    // A validator of the class for the item's record of class Record, when it carries one.
    template <class Validator, class Record> bool passesForRecordOfItem(QAction* item) const;

    std::shared_ptr<VLGitRemote> m_selectedRemote;
    std::shared_ptr<VLServicePullRequest> m_selectedServicePullRequest;
};

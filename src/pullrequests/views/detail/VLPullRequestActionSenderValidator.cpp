#include "VLPullRequestActionSenderValidator.h"

#include "VLGitCheckoutPullRequestActionValidator.h"
#include "VLGitRef.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLMenuItem.h"
#include "VLPullRequestsCreatePullRequestActionValidator.h"
#include "VLPullRequestsCreatePullRequestFromBranchActionValidator.h"
#include "VLPullRequestsDeleteCommentActionValidator.h"
#include "VLPullRequestsEditCommentActionValidator.h"
#include "VLPullRequestsEditPullRequestActionValidator.h"
#include "VLPullRequestsEditPullRequestBodyActionValidator.h"
#include "VLPullRequestsReplyToCommentActionValidator.h"
#include "VLPullRequestsSelectRemoteActionValidator.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestComment.h"

std::unique_ptr<VLPullRequestActionSenderValidator>
VLPullRequestActionSenderValidator::validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_unique<VLPullRequestActionSenderValidator>(repository);
}

template <class Validator, class Record>
bool VLPullRequestActionSenderValidator::passesForRecordOfItem(QAction* item) const
{
    const auto record = VLMenuItem::valueForClass<Record>(item);
    if (!repository() || !record || record->isDeleted())
        return false;
    if constexpr (std::is_same_v<Record, VLServicePullRequestComment>) {
        if (!record->pullRequest())
            return false;
    }
    return Validator(record, repository()).validateBefore(nullptr);
}

void VLPullRequestActionSenderValidator::registerActions()
{
    const auto add = [this](const char* action, ValidationAction validation) {
        registerAction(QString::fromLatin1(action), std::move(validation));
    };
    const auto hasSelection = [this](QAction*) { return m_selectedServicePullRequest != nullptr; };
    add("checkoutPullRequest:", [this](QAction* item) {
        return passesForRecordOfItem<VLGitCheckoutPullRequestActionValidator, VLServicePullRequest>(item);
    });
    add("createServicePullRequest:", [this](QAction*) {
        if (!repository())
            return false;
        VLPullRequestsCreatePullRequestActionValidator validator(repository());
        validator.selectedRemote = m_selectedRemote;
        return validator.validateBefore(nullptr);
    });
    add("createServicePullRequestFromRef:", [this](QAction* item) {
        if (!repository())
            return false;
        VLPullRequestsCreatePullRequestFromBranchActionValidator validator(repository());
        validator.ref = VLMenuItem::valueForClass<VLGitRef>(item);
        return validator.validateBefore(nullptr);
    });
    add("editPullRequest:", [this](QAction* item) {
        return passesForRecordOfItem<VLPullRequestsEditPullRequestActionValidator, VLServicePullRequest>(item);
    });
    add("editPullRequestBody:", [this](QAction* item) {
        return passesForRecordOfItem<VLPullRequestsEditPullRequestBodyActionValidator, VLServicePullRequest>(item);
    });
    add("selectRemote:", [this](QAction* item) {
        if (!repository())
            return false;
        VLPullRequestsSelectRemoteActionValidator validator(repository());
        validator.remote = VLMenuItem::valueForClass<VLGitRemote>(item);
        validator.selectedRemote = m_selectedRemote;
        return validator.validateBefore(nullptr);
    });
    add("viewPullRequestInBrowser:", [](QAction*) { return true; });
    // Pending(pullrequest-commits): the changeset entries' show file, file history and diff
    // commands, with the entry items of the Commits and Changeset tabs.
    add("replyToComment:", [this](QAction* item) {
        return passesForRecordOfItem<VLPullRequestsReplyToCommentActionValidator, VLServicePullRequestComment>(item);
    });
    add("editComment:", [this](QAction* item) {
        return passesForRecordOfItem<VLPullRequestsEditCommentActionValidator, VLServicePullRequestComment>(item);
    });
    add("deleteComment:", [this](QAction* item) {
        return passesForRecordOfItem<VLPullRequestsDeleteCommentActionValidator, VLServicePullRequestComment>(item);
    });
    add("showCommits:", [](QAction*) { return false; });
    add("showRemoteSelector:", [this](QAction*) { return repository() && !repository()->allRemotes().isEmpty(); });
    add("showConversationView:", hasSelection);
    add("showCommitsView:", hasSelection);
    add("showChangesetView:", hasSelection);
}

/*
 * Fills the base validator's table with one test per action name, which decides whether a menu
 * item with that action is enabled. Some tests take a record out of the item and pass it to the
 * validator of the matching command, some look at the selection handed in through the setters, and
 * some check only the path and revision the item carries. The tests that depend on the repository
 * or the selection read them when they run, so a new selection counts at the next validation
 * without registering again.
 */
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

#include <QRegularExpression>

namespace {

// A full commit hash, as the tabs' rows carry it.
bool isCommitHash(const QString& text)
{
    // Exactly 40 or 64 lower-case hex digits pass. An abbreviated hash such as "3f2a9c1", a branch
    // name or a hash in capitals does not. The pattern is static so that it is compiled once, not
    // for every menu item.
    static const QRegularExpression hash(QStringLiteral("^(?:[0-9a-f]{40}|[0-9a-f]{64})$"));
    return hash.match(text).hasMatch();
}

} // namespace

std::unique_ptr<VLPullRequestActionSenderValidator>
VLPullRequestActionSenderValidator::validatorWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_unique<VLPullRequestActionSenderValidator>(repository);
}

// Shared by the commands that act on a stored record. It answers no for an item without such a
// record, and builds a fresh validator on every call, so nothing is remembered between two menus.
template <class Validator, class Record>
bool VLPullRequestActionSenderValidator::passesForRecordOfItem(QAction* item) const
{
    const auto record = VLMenuItem::valueForClass<Record>(item);
    // The null test must stand before isDeleted(), which is called on the record. A menu item can
    // still hold a record after its deletion, and such an item has to be disabled.
    if (!repository() || !record || record->isDeleted())
        return false;
    // Compiled for comments only, so that Record need not offer pullRequest() for the other
    // commands. A comment that has lost its pull request gets no command.
    if constexpr (std::is_same_v<Record, VLServicePullRequestComment>) {
        if (!record->pullRequest())
            return false;
    }
    return Validator(record, repository()).validateBefore(nullptr);
}

void VLPullRequestActionSenderValidator::registerActions()
{
    // Every entry goes through here. The trailing colon is part of the action name, so a name
    // without it is a different key.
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
        // The item may carry no ref. The validator then gets null and has to decide; nothing is
        // filtered out here.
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
    // The Commits and Changeset tabs' file commands: a file, or files, at the commit that shows them.
    const auto isFileAtCommit = [](QAction* item) {
        const VLMenuItem::Payload payload = VLMenuItem::payloadValue(item);
        return !payload.filePath.isEmpty() && isCommitHash(payload.revision);
    };
    const auto areFilesAtCommit = [](QAction* item) {
        const VLMenuItem::Payload payload = VLMenuItem::payloadValue(item);
        // One empty path disables the command for the whole list, since QString() compares equal
        // to any empty string. {"a.cpp", ""} fails, while an empty list passes as long as the
        // revision is a full hash.
        return isCommitHash(payload.revision) && !payload.filePaths.contains(QString());
    };
    add("showFileForPullRequestChangesetEntry:", isFileAtCommit);
    add("showFileHistoryForPullRequestChangesetEntry:", isFileAtCommit);
    add("showDiffForPullRequestChangesetEntries:", areFilesAtCommit);
    add("showFileForCommitChangesetEntry:", isFileAtCommit);
    add("showFileHistoryForCommitChangesetEntry:", isFileAtCommit);
    add("showDiffForCommitChangesetEntries:", areFilesAtCommit);
    add("replyToComment:", [this](QAction* item) {
        return passesForRecordOfItem<VLPullRequestsReplyToCommentActionValidator, VLServicePullRequestComment>(item);
    });
    add("editComment:", [this](QAction* item) {
        return passesForRecordOfItem<VLPullRequestsEditCommentActionValidator, VLServicePullRequestComment>(item);
    });
    add("deleteComment:", [this](QAction* item) {
        return passesForRecordOfItem<VLPullRequestsDeleteCommentActionValidator, VLServicePullRequestComment>(item);
    });
    // Registered with a constant no, so an item with this action stays disabled whatever is
    // selected.
    add("showCommits:", [](QAction*) { return false; });
    const auto isCommit = [](QAction* item) {
        const std::optional<QString> revision = VLMenuItem::revisionValue(item);
        return revision && isCommitHash(*revision);
    };
    add("showCommit:", isCommit);
    add("showDiffForCommit:", isCommit);
    // Depends on the repository having at least one remote, not on a selected remote or pull
    // request.
    add("showRemoteSelector:", [this](QAction*) { return repository() && !repository()->allRemotes().isEmpty(); });
    add("showConversationView:", hasSelection);
    add("showCommitsView:", hasSelection);
    add("showChangesetView:", hasSelection);
}

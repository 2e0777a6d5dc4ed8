/*
 * Checks which pull request commands the validator enables, for which records and in which state.
 * The fixture builds a repository record with two remotes, two accounts, a pull request and two
 * comments, saves them and hands the record to the validator. verdict() wraps a command name and a
 * record in a menu item and tells whether the command is handled and, if so, enabled. The tests
 * change the shared objects between calls, such as a remote's link or a comment's parent, and ask
 * again, so the order of their steps matters. The last test passes revisions and paths as item
 * data instead of records.
 */
#include "ModelFixture.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLMenuItem.h"
#include "VLPullRequestActionSenderValidator.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestComment.h"
#include "VLServiceRepository.h"

#include <QAction>

namespace {

// A clone whose origin is linked to ada's GitLab project and whose upstream is linked to nothing;
// ada's account is set up here, eve's is not. Pull request 1 is ada's, comment 10 ada's, 11 eve's.
class PullRequestValidation : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        record = makeRepositoryRecord(RepositoryState::DetachedHead);
        ErrorPtr error;
        service = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitLab, mainContext(), &error);
        ada = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        // The authentication method and the valid flag are what set ada's account apart from
        // eve's, which is created without either.
        ada->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        ada->setValid(true);
        eve = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("eve"));
        tool = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("tool"), ada);
        origin = addRemote(QStringLiteral("origin"), tool);
        upstream = addRemote(QStringLiteral("upstream"), nullptr);
        pullRequest = VLServicePullRequest::servicePullRequestWithIdentifier(
            QStringLiteral("1"), ada, 1, QDateTime::currentDateTimeUtc(), tool, mainContext());
        pullRequest->setBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("topic"), QString(40, QLatin1Char('a')), ada, tool, mainContext()));
        pullRequest->setBaseBranch(VLServicePullRequestBranch::servicePullRequestBranchWithRefName(
            QStringLiteral("main"), QString(40, QLatin1Char('b')), ada, tool, mainContext()));
        // addComment attaches to pullRequest, so the comments can be made only after it.
        own = addComment(QStringLiteral("10"), ada);
        others = addComment(QStringLiteral("11"), eve);
        // A fatal failure in SetUp keeps the test body from running, so no test meets a validator
        // that was not created. The error is read only when the save has failed.
        ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
        validator = VLPullRequestActionSenderValidator::validatorWithRepository(record);
        // Starts every test with a service that takes no replies; the first test switches this on
        // and off itself.
        service->setValue(QStringLiteral("supportsPullRequestCommentReplies"), false);
    }
    // A null repository leaves the remote without a link, which is the one difference between
    // upstream and origin that the tests rely on.
    std::shared_ptr<VLGitRemote> addRemote(const QString& name, const std::shared_ptr<VLServiceRepository>& linked)
    {
        auto remote = mainContext().insert<VLGitRemote>();
        remote->setName(name);
        record->addToMany(QStringLiteral("remotes"), remote);
        if (linked)
            remote->setServiceRepository(linked);
        return remote;
    }
    std::shared_ptr<VLServicePullRequestComment> addComment(const QString& identifier,
                                                            const std::shared_ptr<VLServiceAccount>& author)
    {
        auto comment = VLServicePullRequestComment::servicePullRequestCommentWithIdentifier(
            identifier, 1, QDateTime::currentDateTimeUtc(), mainContext());
        comment->setUser(author);
        pullRequest->addToMany(QStringLiteral("comments"), comment);
        return comment;
    }
    // Whether the validator handles the command, and its verdict for an item carrying the record.
    std::optional<bool> verdict(const char* command, const std::shared_ptr<ManagedObject>& object = nullptr)
    {
        // The validator knows a command by the item's object name. Without an object the item
        // carries no record at all, which is how commands that act on the current selection are
        // asked.
        QAction item;
        item.setObjectName(QString::fromLatin1(command));
        if (object)
            VLMenuItem::setRecord(&item, object);
        // An empty result means the command is not the validator's concern; false means it is, but
        // is disabled. Merging the two would hide a command that had dropped out of the validator.
        if (!validator->canValidateUserInterfaceItem(&item))
            return std::nullopt;
        return validator->validateUserInterfaceItem(&item);
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLService> service;
    std::shared_ptr<VLServiceAccount> ada;
    std::shared_ptr<VLServiceAccount> eve;
    std::shared_ptr<VLServiceRepository> tool;
    std::shared_ptr<VLGitRemote> origin;
    std::shared_ptr<VLGitRemote> upstream;
    std::shared_ptr<VLServicePullRequest> pullRequest;
    std::shared_ptr<VLServicePullRequestComment> own;
    std::shared_ptr<VLServicePullRequestComment> others;
    std::unique_ptr<VLPullRequestActionSenderValidator> validator;
};

} // namespace

// Who may do what to a pull request and its comments, and what the section's own commands need.
TEST_F(PullRequestValidation, enablesEachCommandForWhatItsItemCarries)
{
    // One command may appear with several records, as the verdict depends on the pair. At this
    // point neither a pull request nor a remote is selected in the validator, so commands that
    // need one are expected to be off.
    struct Case {
        const char* command;
        std::shared_ptr<ManagedObject> object;
        std::optional<bool> enabled;
    };
    const QList<Case> cases{
        {"editPullRequest:", pullRequest, true},
        {"editPullRequestBody:", pullRequest, true},
        {"editPullRequest:", own, false}, // not a pull request
        {"editComment:", own, true},
        {"deleteComment:", own, true},
        {"editComment:", others, false},
        {"deleteComment:", others, false},
        {"replyToComment:", own, false}, // a service without threads of replies
        {"replyToComment:", others, false},
        {"viewPullRequestInBrowser:", nullptr, true},
        {"showCommits:", nullptr, false},
        {"showConversationView:", nullptr, false},
        {"showChangesetView:", nullptr, false},
        {"showRemoteSelector:", nullptr, true},
        {"createServicePullRequest:", nullptr, false}, // no remote chosen outside the section
        {"selectRemote:", upstream, true},
        {"createServicePullRequestFromRef:", nullptr, false},
        {"fetch:", nullptr, std::nullopt}, // not a pull-request command
    };
    for (const Case& c : cases)
        EXPECT_EQ(verdict(c.command, c.object), c.enabled) << c.command;

    // Anyone's comment is answered, with ada's account for the repository; a service of threads
    // takes answers to a thread's first comment.
    service->setValue(QStringLiteral("supportsPullRequestCommentReplies"), true);
    // The same two comments were refused in the table. The validator was not rebuilt and nothing
    // was saved since, so the service's setting has to be read at each validation.
    EXPECT_EQ(verdict("replyToComment:", own), true);
    EXPECT_EQ(verdict("replyToComment:", others), true);
    service->setValue(QStringLiteral("supportsPullRequestCommentReplies"), false);
    service->setValue(QStringLiteral("supportsPullRequestCommentThreads"), true);
    // Makes eve's comment an answer to ada's. Taking the parent away again below turns the verdict
    // back, so it is the place in the thread that counts and not the author.
    others->setParentComment(own);
    EXPECT_EQ(verdict("replyToComment:", own), true);
    EXPECT_EQ(verdict("replyToComment:", others), false) << "a thread's answer";
    others->setParentComment(nullptr);
    EXPECT_EQ(verdict("replyToComment:", others), true);

    // From here on the validator has a selection, which enables the view command and rules out
    // choosing origin a second time, while upstream can still be chosen.
    validator->setSelectedServicePullRequest(pullRequest);
    validator->setSelectedRemote(origin);
    EXPECT_EQ(verdict("showCommitsView:"), true);
    EXPECT_EQ(verdict("selectRemote:", origin), false) << "already chosen";
    EXPECT_EQ(verdict("selectRemote:", upstream), true);

    // Someone else's pull request cannot be edited from here.
    pullRequest->setUser(eve);
    EXPECT_EQ(verdict("editPullRequest:", pullRequest), false);
    EXPECT_EQ(verdict("editPullRequestBody:", pullRequest), false);
    // Given back to ada, so that the refusals below can come only from the missing link.
    pullRequest->setUser(ada);

    // A clone without linked remotes offers none of the commands on pull requests.
    origin->setServiceRepository(nullptr);
    for (const char* command : {"editPullRequest:", "editPullRequestBody:"})
        EXPECT_EQ(verdict(command, pullRequest), false) << command;
    for (const char* command : {"editComment:", "deleteComment:"})
        EXPECT_EQ(verdict(command, own), false) << command;
}

// A remote branch starts a pull request only on a remote linked to a service repository.
TEST_F(PullRequestValidation, createsPullRequestsOnlyFromBranchesOfLinkedRemotes)
{
    // Both branches have the same name on their remotes and are attached in the same way; they
    // differ in whether their remote is linked. The pull request checked last is a record of the
    // wrong type for this command.
    auto linked = mainContext().insert<VLGitRemoteBranch>();
    linked->setFullRefName(QStringLiteral("refs/remotes/origin/topic"));
    origin->addToMany(QStringLiteral("branches"), linked);
    auto unlinked = mainContext().insert<VLGitRemoteBranch>();
    unlinked->setFullRefName(QStringLiteral("refs/remotes/upstream/topic"));
    upstream->addToMany(QStringLiteral("branches"), unlinked);
    EXPECT_EQ(verdict("createServicePullRequestFromRef:", linked), true);
    EXPECT_EQ(verdict("createServicePullRequestFromRef:", unlinked), false);
    EXPECT_EQ(verdict("createServicePullRequestFromRef:", pullRequest), false) << "not a ref";
}

// The Commits and Changeset tabs' commands act on a file, files or a commit at a full commit hash.
TEST_F(PullRequestValidation, enablesTheTabsCommandsForFilesOrACommitAtAFullHash)
{
    const QString commit(40, QLatin1Char('c'));
    const auto files = [](const QString& revision, const QString& path, const QStringList& paths = {}) {
        // Commands on one file read the path and leave the list empty; the diff commands on
        // several files use the list and leave the path empty.
        return VLMenuItem::Payload{revision, path, paths}.value();
    };
    struct Case {
        const char* command;
        QVariant data;
        bool enabled;
    };
    // Full hashes of 40 and of 64 digits pass, the lengths of SHA-1 and SHA-256 in Git. Seven or
    // 41 digits, a branch name and HEAD do not, nor does "--output=x", which git would take for an
    // option. An empty list of paths stands for all files, but an empty path inside a list is
    // refused. The commit commands carry the hash as a plain string instead of a payload.
    const QList<Case> cases{
        {"showFileForPullRequestChangesetEntry:", files(commit, "a b.txt"), true},
        {"showFileHistoryForPullRequestChangesetEntry:", files(commit, "a b.txt"), true},
        {"showFileForCommitChangesetEntry:", files(QString(64, QLatin1Char('e')), "a.txt"), true},
        {"showFileHistoryForCommitChangesetEntry:", files(commit, QString()), false}, // no file
        {"showFileForCommitChangesetEntry:", files("HEAD", "a.txt"), false},
        {"showFileForPullRequestChangesetEntry:", files("--output=x", "a.txt"), false},
        {"showFileForPullRequestChangesetEntry:", files(commit.left(7), "a.txt"), false},
        {"showDiffForPullRequestChangesetEntries:", files(commit, {}, {"a.txt", "b.txt"}), true},
        {"showDiffForCommitChangesetEntries:", files(commit, {}, {}), true}, // all files
        {"showDiffForCommitChangesetEntries:", files(commit, {}, {"a.txt", QString()}), false},
        {"showDiffForPullRequestChangesetEntries:", files("main", {}, {"a.txt"}), false},
        {"showCommit:", commit, true},
        {"showDiffForCommit:", commit, true},
        {"showCommit:", QStringLiteral("main"), false},
        {"showDiffForCommit:", QString(commit + QLatin1Char('0')), false},
        {"showCommit:", QVariant(), false},
    };
    for (const Case& c : cases) {
        QAction item;
        item.setObjectName(QString::fromLatin1(c.command));
        item.setData(c.data);
        // Asserted first so that an expected false means the command was validated and refused,
        // not that it is unknown.
        ASSERT_TRUE(validator->canValidateUserInterfaceItem(&item)) << c.command;
        EXPECT_EQ(validator->validateUserInterfaceItem(&item), c.enabled) << c.command << " " << c.data.toString().toStdString();
    }
}

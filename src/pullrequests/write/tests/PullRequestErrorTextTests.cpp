/*
 * Checks the texts that explain a failed write, and how request values turn into parameters. The
 * first two tests feed the error messages from one shared sample request, so the differences in
 * their texts come from the verb, the code and the service's message. The last test covers the
 * creation fields and the merge method names, which need no sample. No network or store is
 * involved.
 */
#include "VLServicePullRequestCreationInfo.h"
#include "VLServicePullRequestErrorMessages.h"
#include "VLServicePullRequestMergeOptions.h"

#include <gtest/gtest.h>

namespace {

using Verb = VLServicePullRequestWriteVerb;

// The number and the branch are both set whatever the verb, even for a creation, so a text that
// picks the wrong one shows up in the comparison. The owner and name appear in the texts as
// “ada/tool”.
VLServicePullRequestWriteInfo infoFor(Verb verb)
{
    VLServicePullRequestWriteInfo info;
    info.verb = verb;
    info.serviceRepositoryOwner = QStringLiteral("ada");
    info.serviceRepositoryName = QStringLiteral("tool");
    info.servicePullRequestNumber = 42;
    info.servicePullRequestCreationInfo.branchRefName = QStringLiteral("feature/login");
    return info;
}

} // namespace

// What each verb says for the codes that tell more, and nothing for the others: the lines keep
// their own bullets, a single message of create, edit and the comment verbs gets one, a message
// with line breaks goes in unchanged.
TEST(PullRequestErrorTexts, eachVerbExplainsTheCodesItKnows)
{
    // The bullets are part of the input here, so a text that added its own would show two and
    // fail.
    const QStringList lines{QStringLiteral("• Title is missing"), QStringLiteral("• Base branch is invalid")};
    const QString multiline = QStringLiteral("Head branch was modified.\nReview and try the merge again.");
    struct Case {
        Verb verb;
        int code;
        QString message;
        QStringList lines;
        // No value means there is nothing to add for this case, which is different from an empty
        // text.
        std::optional<QString> expected;
    };
    // Lines win over the message: the first case passes both, and "ignored" must not appear. The
    // same code can differ by verb: 13 explains a merge but gives nothing for a creation or a
    // close. With neither message nor lines, code 15 gives nothing for a creation or a deleted
    // comment, while a close falls back to a general sentence. The message of a deleted comment is
    // expected without a bullet, unlike that of a created one.
    const QList<Case> cases{
        {Verb::CreatePullRequest, 15, QStringLiteral("ignored"), lines,
         QStringLiteral(
             "One or more validation errors prevented the Pull Request from being created on repository "
             "“ada/tool”:\n\n• Title is missing\n• Base branch is invalid")},
        {Verb::CreatePullRequest,
         15,
         QStringLiteral("No commits between main and feature/login"),
         {},
         QStringLiteral("The following error prevented the Pull Request from being created on repository "
                        "“ada/tool”:\n\n• No commits between main and feature/login")},
        {Verb::CreatePullRequest, 15, QString(), {}, std::nullopt},
        {Verb::CreatePullRequest,
         14,
         QString(),
         {},
         QStringLiteral(
             "Repository “ada/tool” couldn't be found. It may have been deleted or your account does not "
             "have sufficient rights to create Pull Requests for this repository.")},
        {Verb::CreatePullRequest, 13, QStringLiteral("Forbidden"), {}, std::nullopt},
        {Verb::EditPullRequest, 15, QString(), lines,
         QStringLiteral("One or more validation errors prevented the Pull Request #42 from being edited:\n\n"
                        "• Title is missing\n• Base branch is invalid")},
        {Verb::MergePullRequest,
         15,
         multiline,
         {},
         QStringLiteral("The following error prevented Pull Request #42 from being merged on repository "
                        "“ada/tool”:\n\n") +
             multiline},
        {Verb::MergePullRequest,
         13,
         QString(),
         {},
         QStringLiteral(
             "An error prevented Pull Request #42 from being merged. Please make sure your account has "
             "sufficient rights to merge Pull Requests for repository “ada/tool”.")},
        {Verb::MergePullRequest,
         14,
         QString(),
         {},
         QStringLiteral(
             "Pull Request #42 couldn't be found. Your account might not have sufficient rights to merge "
             "Pull Requests on repository “ada/tool”.")},
        {Verb::ClosePullRequest, 13, QStringLiteral("Forbidden"), {}, std::nullopt},
        {Verb::ClosePullRequest,
         15,
         QString(),
         {},
         QStringLiteral(
             "An error prevented Pull Request #42 from being closed. Please make sure your account has "
             "sufficient rights to close Pull Requests for repository “ada/tool”.")},
        {Verb::CreateComment,
         15,
         QStringLiteral("Body is too long (maximum is 65536 characters)"),
         {},
         QStringLiteral(
             "The following error prevented the comment from being created on Pull Request #42:\n\n"
             "• Body is too long (maximum is 65536 characters)")},
        {Verb::EditComment,
         14,
         QString(),
         {},
         QStringLiteral(
             "Pull Request #42 couldn't be found. It may have been deleted or your account does not have "
             "sufficient rights to edit comments for this Pull Request.")},
        {Verb::DeleteComment,
         15,
         QStringLiteral("Comment has replies"),
         {},
         QStringLiteral(
             "The following error prevented to delete the comment from Pull Request #42:\n\nComment has "
             "replies")},
        {Verb::DeleteComment, 15, QString(), {}, std::nullopt},
        {Verb::ReplyToComment,
         14,
         QString(),
         {},
         QStringLiteral(
             "The Pull Request comment couldn't be found. It may have already been deleted or your "
             "account might not have sufficient rights to reply to comments from Pull Request #42.")},
        {Verb::EditPullRequest, 7, QStringLiteral("Bad credentials"), {}, std::nullopt},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every case that fails.
    for (const Case& c : cases) {
        const auto text =
            VLServicePullRequestErrorMessages::informativeText(c.code, c.message, c.lines, infoFor(c.verb));
        // All cases fail on the same source line, so the verb and code are printed to find the
        // row. Several rows share both, such as the creations with code 15, and there the compared
        // texts tell them apart.
        EXPECT_EQ(text, c.expected) << "verb " << int(c.verb) << ", code " << c.code;
    }
}

TEST(PullRequestErrorTexts, theMessageNamesTheBranchOrTheNumber)
{
    // A pull request that could not be created has no number to show, so the branch stands in for
    // it; the sample's 42 must not appear.
    EXPECT_EQ(VLServicePullRequestErrorMessages::messageText(15, infoFor(Verb::CreatePullRequest)),
              QStringLiteral("Can't create Pull Request for branch “feature/login”"));
    // Once the pull request exists, its number is named instead, for a comment's verbs too.
    EXPECT_EQ(VLServicePullRequestErrorMessages::messageText(1, infoFor(Verb::ReplyToComment)),
              QStringLiteral("Can't reply to comment from Pull Request #42"));
    EXPECT_EQ(VLServicePullRequestErrorMessages::messageText(14, infoFor(Verb::DeleteComment)),
              QStringLiteral("Can't delete comment from Pull Request #42"));
}

TEST(PullRequestRequestValues, onlyTheFieldsSetReachTheParametersAndTheMergeMethod)
{
    VLServicePullRequestCreationInfo info;
    // A field left unset must be absent from the map, not present with an empty value, so a fresh
    // info gives an empty map.
    EXPECT_TRUE(info.dictionaryRepresentation().isEmpty());
    info.branchRefName = QStringLiteral("topic");
    info.baseBranchRefName = QStringLiteral("main");
    // The whole map is compared, so an extra key would fail as well as a missing one. The source
    // branch appears as "head" and the target branch as "base".
    EXPECT_EQ(info.dictionaryRepresentation(),
              (QVariantMap{{QStringLiteral("head"), QStringLiteral("topic")},
                           {QStringLiteral("base"), QStringLiteral("main")}}));

    using Type = VLServicePullRequestMergeType;
    // std::pair deduces const char* for each literal whatever its length, so the four pairs have
    // one type and can form a single initializer list.
    for (const auto& [type, method] :
         {std::pair{Type::None, ""}, std::pair{Type::Merge, "merge"}, std::pair{Type::Squash, "squash"},
          std::pair{Type::Rebase, "rebase"}}) {
        // Fresh options in each round keep one merge type from affecting the next.
        VLServicePullRequestMergeOptions options;
        options.mergeType = type;
        // Type None is expected to give an empty string, so no method is named; the other types
        // give the lower-case word paired with them.
        EXPECT_EQ(VLServicePullRequestMergeOptionsToGitHubAPIMergeMethod(&options), QLatin1String(method));
    }
    // Null options are allowed and count like type None: the result is empty, and the pointer must
    // not be dereferenced.
    EXPECT_TRUE(VLServicePullRequestMergeOptionsToGitHubAPIMergeMethod(nullptr).isEmpty());
}

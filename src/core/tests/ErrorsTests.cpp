/*
 * Checks how failures of the Git layer turn into errors a user can read. Most tests build a
 * Git-layer error with a code and user info, send it through the mapping and look at three things:
 * domain and code, the title and reason, and the stored message with git's own output. The order
 * of preference among the sources of a text is the main subject: a special explanation, then git's
 * words, then the generic text of the code. The remaining tests cover the registered definitions,
 * the predicates, errors that bundle others, and the application's own errors.
 */
#include "DetailedErrors.h"
#include "KDErrorManager.h"
#include "VLAppErrors.h"
#include "VLGitErrors.h"
#include "ZODivError.h"
#include "ZODivErrorToVLGitErrorTransformer.h"

#include <gtest/gtest.h>

namespace {

// The domain is what makes the mapping accept the error; the same code under another domain gives
// null.
ErrorPtr gitLayerError(int code, const QVariantMap& userInfo = {})
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), code, userInfo);
}

ErrorPtr mapped(int code, const QVariantMap& userInfo = {})
{
    // Goes through the public entry point instead of the transformer, so the texts added on the
    // way are tested as well.
    return VLGitErrors::appGitErrorWithZODivError(gitLayerError(code, userInfo));
}

} // namespace

TEST(VLGitErrors, mapsEveryGitLayerCodeAndUnknownCodesToGeneric)
{
    // Pairs of Git-layer code and Git-domain code, which are separate numberings: 10 on the left
    // is unknown and gives 1, while 10 on the right is the result for 2000, 2200 and 2702. Several
    // causes may share one result, as 1100 to 1102 do with 7.
    const std::pair<int, int> cases[] = {
        {11, 2},     {100, 5},     {102, 1108},  {103, 6},     {108, 1116}, {109, 1117}, {110, 1118},
        {111, 1119}, {201, 11},    {202, 1001},  {203, 1106},  {204, 1000}, {1100, 7},   {1101, 7},
        {1102, 7},   {1800, 1111}, {1900, 1107}, {2000, 10},   {2200, 10},  {2401, 12},  {2512, 8},
        {2701, 9},   {2702, 10},   {2804, 1109}, {2805, 1110}, {9999, 1},   {10, 1},     {1, 1},
    };
    for (const auto& [gitCode, code] : cases) {
        const ErrorPtr error = mapped(gitCode);
        ASSERT_TRUE(error) << gitCode;
        EXPECT_EQ(error->domain(), QLatin1String(VLGitErrorDomain)) << gitCode;
        EXPECT_EQ(error->code(), code) << gitCode;
    }
}

TEST(VLGitErrors, mappedErrorKeepsTheGitLayerErrorAsUnderlyingError)
{
    const ErrorPtr original = gitLayerError(204, {{ZODivCommandErrorOutputErrorKey, "fatal: unreachable"}});
    const ErrorPtr error = VLGitErrors::appGitErrorWithZODivError(original);
    ASSERT_TRUE(error);
    // The original stays reachable, so details that are not carried over can still be read from
    // it.
    EXPECT_EQ(error->underlyingError(), original);
    // 204 maps to 1000, and the title belongs to that code, not to git's "fatal:" line.
    EXPECT_EQ(error->localizedDescription(), QStringLiteral("Connection to Remote Failed"));
}

TEST(VLGitErrors, messageComesFromErrorOutputElseStandardOutputElseNone)
{
    struct Case {
        // An invalid variant stands for a missing key, an empty string for a key that is present
        // without text. Both must lead on to the standard output.
        QVariant errorOutput;
        QVariant standardOutput;
        // No value means that the message key has to be absent, not merely empty.
        std::optional<QString> message;
    };
    // The error output wins when it has text: "err" beats "out". A byte array is accepted like a
    // string.
    const Case cases[] = {
        {QStringLiteral("err"), QStringLiteral("out"), QStringLiteral("err")},
        {QString(), QStringLiteral("abc"), QStringLiteral("abc")},
        {QVariant(), QStringLiteral("abc"), QStringLiteral("abc")},
        {QByteArray("bytes"), QVariant(), QStringLiteral("bytes")},
        {QString(), QString(), std::nullopt},
        {QVariant(), QVariant(), std::nullopt},
    };
    for (const Case& c : cases) {
        QVariantMap info;
        if (c.errorOutput.isValid())
            info.insert(ZODivCommandErrorOutputErrorKey, c.errorOutput);
        if (c.standardOutput.isValid())
            info.insert(ZODivCommandStandardOutputErrorKey, c.standardOutput);
        // 9999 is not in the map, so the result is the generic code 1 and the message is the only
        // thing that varies.
        const ErrorPtr error = mapped(9999, info);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->code(), 1);
        if (c.message)
            EXPECT_EQ(error->userInfo().value(VLGitErrorMessageErrorKey).toString(), *c.message);
        else
            EXPECT_FALSE(error->userInfo().contains(VLGitErrorMessageErrorKey));
    }
}

TEST(VLGitErrors, aCommandGitRefusedIsTitledByTheCommandAndSaysWhatGitSaid)
{
    struct Case {
        // The Git-layer code before mapping. The last row uses 1 in place of 10 and keeps the
        // generic title even though it has arguments and output.
        int code;
        QStringList arguments;
        QString errorOutput;
        const char* title;
        // Null where the generic reason of the code must stay.
        const char* reason;
    };
    // Global options that stand before the command. The title has to skip them, otherwise it would
    // name "--git-dir" instead of "git branch".
    const QStringList repository{"--git-dir=/r/.git", "--work-tree=/r"};
    // The title is found by passing over options, and "-c" takes the following argument with it,
    // so "-c core.quotePath=false checkout -q main" gives "git checkout". The flow command is the
    // exception that keeps its two subcommands: "git flow release start". The reason drops "fatal:
    // " or "error: ", skips blank lines and joins an indented file list to its heading, while the
    // advice after it is left out. Known Git LFS failures replace git's words with what to do,
    // whichever command met them, "lfs" itself, "update-index" or "checkout".
    const Case cases[] = {
        {10, repository + QStringList{"branch", "--", "HEAD"}, "fatal: 'HEAD' is not a valid branch name.\n",
         "“git branch” failed", "Git said: 'HEAD' is not a valid branch name."},
        {10, repository + QStringList{"-c", "core.quotePath=false", "checkout", "-q", "main"},
         "error: Your local changes to the following files would be overwritten by checkout:\n\ta.txt\n"
         "Please commit your changes or stash them before you switch branches.\nAborting\n",
         "“git checkout” failed",
         "Git said: Your local changes to the following files would be overwritten by checkout: a.txt"},
        {10, repository + QStringList{"tag", "v1"}, "\nsomething went wrong\n", "“git tag” failed",
         "Git said: something went wrong"},
        {10,
         repository + QStringList{"-c", "gitflow.showcommands=false", "flow-velto", "release", "start", "v6"},
         "Fatal: Tag 'v6' already exists. Pick another name.\n", "“git flow release start” failed",
         "Git said: Tag 'v6' already exists. Pick another name."},
        {10, repository + QStringList{"lfs", "install"},
         "git: 'lfs' is not a git command. See 'git --help'.\n\nThe most similar command is\n\tlog\n",
         "“git lfs” failed",
         "Git LFS is not installed. Install the “git-lfs” package with your system's package manager, for "
         "example with “sudo apt install git-lfs”, then try again."},
        // git-lfs says one thing a line.
        {10, repository + QStringList{"lfs", "pull", "origin"},
         "error transferring \"a9f9\": [0] remote missing object a9f9\n"
         "Failed to fetch some objects from 'file:///srv/origin.git'\n",
         "“git lfs” failed",
         "Some Git LFS content is neither in this repository nor on the remote: it was committed without "
         "being pushed to Git LFS. Whoever made the commit pushes it with Repository ▸ Git LFS ▸ Push, then "
         "try again."},
        {10, repository + QStringList{"lfs", "pull", "origin"},
         "[404] Object does not exist on the server: [404] Object does not exist on the server\n",
         "“git lfs” failed",
         "Some Git LFS content is neither in this repository nor on the remote: it was committed without "
         "being pushed to Git LFS. Whoever made the commit pushes it with Repository ▸ Git LFS ▸ Push, then "
         "try again."},
        // A file LFS tracks, staged or checked out through its filter; a checkout's LFS hook.
        {10, repository + QStringList{"update-index", "--add", "--", "a.bin"},
         "git-lfs filter-process: 1: git-lfs: not found\nfatal: the remote end hung up unexpectedly\n",
         "“git update-index” failed",
         "Git LFS is not installed. Install the “git-lfs” package with your system's package manager, for "
         "example with “sudo apt install git-lfs”, then try again."},
        {10, repository + QStringList{"checkout", "-q", "main"},
         "git-lfs filter-process: line 1: git-lfs: command not found\n"
         "fatal: a.bin: smudge filter lfs failed\n",
         "“git checkout” failed",
         "Git LFS is not installed. Install the “git-lfs” package with your system's package manager, for "
         "example with “sudo apt install git-lfs”, then try again."},
        {10, repository + QStringList{"checkout", "-q", "other"},
         "Switched to branch 'other'\n\nThis repository is configured for Git LFS but 'git-lfs' was not "
         "found on your path. If you no longer wish to use Git LFS, remove this hook by deleting "
         "'.git/hooks/post-checkout'.\n",
         "“git checkout” failed",
         "Git LFS is not installed. Install the “git-lfs” package with your system's package manager, for "
         "example with “sudo apt install git-lfs”, then try again."},
        // Without git's words, or when git never ran, the generic text stays.
        {10, repository + QStringList{"tag", "v1"}, "", "Can't execute Git command", nullptr},
        {10, {}, "fatal: no", "Can't execute Git command", nullptr},
        {1, repository + QStringList{"tag", "v1"}, "fatal: no", "Can't execute Git command", nullptr},
    };
    // Registers the texts of the Git domain, which the rows without a special title fall back on.
    VLGitErrors::loadDefinitionsForAppGitErrorDomain();
    for (const Case& c : cases) {
        // Both keys are set even when empty, so the rows also show that empty output or an empty
        // argument list counts as nothing to report.
        const ErrorPtr error = mapped(c.code, {{ZODivCommandArgumentsErrorKey, c.arguments},
                                               {ZODivCommandErrorOutputErrorKey, c.errorOutput}});
        // The expected texts hold curly quotes, so they are decoded as UTF-8.
        EXPECT_EQ(error->localizedDescription(), QString::fromUtf8(c.title)) << c.errorOutput.toStdString();
        if (c.reason)
            EXPECT_EQ(error->localizedFailureReason(), QString::fromUtf8(c.reason));
        else
            EXPECT_TRUE(error->localizedFailureReason().startsWith("A Git command couldn't be executed."));
    }
}

// Outputs of git 2.39 run with --progress: what it printed while it worked is never what it said.
TEST(VLGitErrors, gitsProgressAndNarrationBeforeAFailureAreNotWhatGitSaid)
{
    VLGitErrors::loadDefinitionsForAppGitErrorDomain();
    // Git's closing advice after a refused merge, shared by two cases. It comes last in the
    // output, so taking the last line as the reason would pick it instead of the hook's text.
    const char* const notCommitting = "Not committing merge; use 'git commit' to complete the merge.\n";
    const struct {
        const char* name;
        QStringList arguments;
        // Meters redraw themselves with carriage returns, so one line of text can hold several
        // states, such as "50% (16/32)" followed by "100% (32/32), done.". The server's meters
        // have "remote:" in front.
        QString errorOutput;
        // In the clone case, everything up to "Updating files: 100%" is progress, and the hook's
        // line is what remains. In the pull case the list of fetched refs goes as well. In the
        // push case the "error:" line is chosen over the "remote:" line before it. The last case
        // keeps "Checked: 3 of 4 files" because it is not one of git's meters, although it has a
        // colon and a count.
        const char* reason;
    } cases[] = {
        {"a clone whose post-checkout hook fails",
         {"clone", "--progress", "--", "file:///srv/remote.git", "/home/u/c1"},
         "Cloning into '/home/u/c1'...\nremote: Enumerating objects: 32, done.        \n"
         "remote: Counting objects:  50% (16/32)        \rremote: Counting objects: 100% (32/32), done.      "
         "  \n"
         "remote: Total 32 (delta 29), reused 0 (delta 0), pack-reused 0        \n"
         "Receiving objects:  50% (16/32)\rReceiving objects: 100% (32/32), 7.81 KiB | 7.81 MiB/s, done.\n"
         "Resolving deltas:   0% (0/29)\rResolving deltas: 100% (29/29), done.\n"
         "Updating files:  50% (1/2)\rUpdating files: 100% (2/2), done.\n"
         "post-checkout: lint config missing\n",
         "Git said: post-checkout: lint config missing"},
        {"a pull whose merge a hook refuses after the fetch",
         {"pull", "--progress", "--no-edit", "--no-rebase", "origin", "main"},
         QStringLiteral(
             "remote: Enumerating objects: 4, done.        \n"
             "remote: Counting objects:  25% (1/4)        \rremote: Counting objects: 100% (4/4), "
             "done.        \nremote: Total 3 (delta 1), reused 0 (delta 0), pack-reused 0        \n"
             "Unpacking objects:  33% (1/3)\rUnpacking objects: 100% (3/3), 263 bytes | 263.00 "
             "KiB/s, done.\nFrom /srv/remote\n * branch            main       -> FETCH_HEAD\n"
             "   891c793..58da823  main       -> origin/main\nmerges need a ticket number\n") +
             notCommitting,
         "Git said: merges need a ticket number"},
        {"a git-flow finish that switched branches before a hook refused its merge",
         {"-c", "gitflow.showcommands=false", "flow-velto", "feature", "finish", "f1"},
         QStringLiteral("Switched to branch 'develop'\nMerges need a ticket number\n") + notCommitting,
         "Git said: Merges need a ticket number"},
        {"a push a server's hook rejected after the pack was sent",
         {"push", "--progress", "--porcelain", "origin", "main"},
         "Enumerating objects: 4, done.\nCounting objects:  25% (1/4)\rCounting objects: 100% (4/4), done.\n"
         "Delta compression using up to 15 threads\n"
         "Compressing objects:  33% (1/3)\rCompressing objects: 100% (3/3), done.\n"
         "Writing objects:  33% (1/3)\rWriting objects: 100% (3/3), 11.09 KiB | 11.09 MiB/s, done.\n"
         "Total 3 (delta 1), reused 0 (delta 0), pack-reused 0\nremote: pushes to main need review        \n"
         "error: failed to push some refs to '/srv/remote.git'\n",
         "Git said: failed to push some refs to '/srv/remote.git'"},
        // A line of the hook's own that reads like a meter is still its reason.
        {"a hook that counts what it checked",
         {"clone", "--progress", "--", "file:///srv/remote.git", "/home/u/c1"},
         "Cloning into '/home/u/c1'...\nResolving deltas: 100% (29/29), done.\nChecked: 3 of 4 files lack a "
         "licence header\n",
         "Git said: Checked: 3 of 4 files lack a licence header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ErrorPtr error =
            mapped(int(ZODivErrorCode::CommandFailed), {{ZODivCommandArgumentsErrorKey, c.arguments},
                                                        {ZODivCommandErrorOutputErrorKey, c.errorOutput}});
        EXPECT_EQ(error->localizedFailureReason(), QString::fromUtf8(c.reason));
        // Filtering affects the reason alone. The message keeps the output character for
        // character, meters and carriage returns included.
        EXPECT_EQ(error->userInfo().value(VLGitErrorMessageErrorKey).toString(), c.errorOutput)
            << "git's whole output stays below the reason";
    }
}

// The branch did change: the title says so, and the hook's lines are git's message, given once.
TEST(VLGitErrors, aCheckoutWhoseHookFailedAfterItIsTitledAsSwitched)
{
    VLGitErrors::loadDefinitionsForAppGitErrorDomain();
    const struct {
        // The three cases are a hook that printed something, one that printed nothing, and one
        // that is missing Git LFS.
        QString errorOutput;
        // With output, the reason points to the message below instead of quoting it. With none, it
        // says so. For Git LFS it explains the cure and ends with "then check out again", because
        // the branch has already been switched.
        const char* reason;
    } cases[] = {
        {"hook: no\n", "The checkout went through, then the repository's post-checkout hook failed. What it "
                       "printed is below."},
        {"",
         "The checkout went through, then the repository's post-checkout hook failed without saying why."},
        {"\nThis repository is configured for Git LFS but 'git-lfs' was not found on your path. If you no "
         "longer wish to use Git LFS, remove this hook by deleting '.git/hooks/post-checkout'.\n",
         "The checkout went through, then its Git LFS hook failed: Git LFS is not installed. Install the "
         "“git-lfs” package with your system's package manager, for example with “sudo apt install git-lfs”, "
         "then check out again."},
    };
    for (const auto& c : cases) {
        const ErrorPtr error =
            mapped(int(ZODivErrorCode::CheckoutHookFailed),
                   {{ZODivCommandArgumentsErrorKey, QStringList{"checkout", "-q", "other"}},
                    {ZODivCommandErrorOutputErrorKey, c.errorOutput},
                    {ZODivRevisionErrorKey, "other"}});
        // The name in the title comes from the revision key, not from the arguments, and is the
        // same in the three cases.
        EXPECT_EQ(error->localizedDescription(), "Checked out “other”, but its post-checkout hook failed");
        EXPECT_EQ(error->localizedFailureReason(), QString::fromUtf8(c.reason));
        // For the hook without output this compares two empty strings, so it holds whether the key
        // is missing or empty.
        EXPECT_EQ(error->userInfo().value(VLGitErrorMessageErrorKey).toString(), c.errorOutput)
            << "the hook's lines below, not in the reason too";
    }
}

// The gpg text sends an ssh signer to configure a pinentry; an ssh key that could not sign says what
// to do with the key.
TEST(VLGitErrors, aSigningFailureOfAnSSHKeyNamesTheSSHKeyAndTheAgent)
{
    VLGitErrors::loadDefinitionsForAppGitErrorDomain();
    // Both errors start from this map and differ by the SSH flag alone, so a difference in their
    // texts can come from nothing else. The output mentions a passphrase but does not decide the
    // kind of key.
    const QVariantMap output{{ZODivCommandArgumentsErrorKey, QStringList{"commit", "-S"}},
                             {ZODivCommandErrorOutputErrorKey, "error: Load key: incorrect passphrase"}};
    QVariantMap ssh = output;
    ssh.insert(ZODivSSHSigningErrorKey, true);
    const ErrorPtr sshError = mapped(int(ZODivErrorCode::GPGSigningFailed), ssh);
    // The flag changes the texts, not the code: a caller that checks for a signing failure still
    // recognizes it.
    EXPECT_TRUE(sshError->is(VLGitErrorDomain, int(VLGitErrorCode::VLGitGPGSigningFailedError)));
    EXPECT_EQ(sshError->localizedDescription(), "Could Not Sign with the SSH Key");
    EXPECT_TRUE(sshError->localizedFailureReason().contains("ssh-add"))
        << sshError->localizedFailureReason().toStdString();
    // The same output without the flag falls back to the title for gpg.
    const ErrorPtr gpgError = mapped(int(ZODivErrorCode::GPGSigningFailed), output);
    EXPECT_EQ(gpgError->localizedDescription(), "Could Not Sign Data");
}

TEST(VLGitErrors, aValueRefusedBeforeGitRanNamesItselfAndWhy)
{
    struct Case {
        // Holds the refused value under the key of its kind, a remote name or a revision; the
        // reason has to find it under either.
        QVariantMap userInfo;
        const char* reason;
    };
    // The reason follows from the value itself: a leading "-" would be read as an option, a blank
    // makes the name invalid, and an empty value is reported as missing. In the last case "x" has
    // nothing wrong with it that the text could name, so the explanation given in the error output
    // is used as it stands.
    const Case cases[] = {
        {{{ZODivRemoteNameErrorKey, "-bad"}},
         "“-bad” begins with “-”: git would read it as an option, so it was not run."},
        {{{ZODivRevisionErrorKey, "a b"}},
         "“a b” is not a name git takes here (a blank, a control character or another character git "
         "refuses), "
         "so git was not run."},
        {{{ZODivRemoteNameErrorKey, ""}}, "A name is missing, so git was not run."},
        {{{ZODivRemoteNameErrorKey, "x"}, {ZODivCommandErrorOutputErrorKey, "Only the checked-out branch."}},
         "Only the checked-out branch."},
    };
    VLGitErrors::loadDefinitionsForAppGitErrorDomain();
    for (const Case& c : cases) {
        const ErrorPtr error = mapped(int(ZODivErrorCode::InvalidArgument), c.userInfo);
        EXPECT_EQ(error->localizedFailureReason(), QString::fromUtf8(c.reason));
    }
}

// Where the Git layer failed on its own, no git having spoken, its reason is what the user reads;
// what git said keeps it a Git error.
TEST(VLGitErrors, aFailureOfTheGitLayersOwnSaysItsReasonAsTheApplicationsError)
{
    const QString reason = QStringLiteral("No file can be written in “/read-only”.");
    // Code 1 with a reason and no output: git said nothing, so the error moves to the application
    // domain and keeps both the reason and the file path.
    const ErrorPtr own = mapped(1, {{ErrorFailureReasonKey, reason}, {ErrorFilePathKey, "/read-only"}});
    ASSERT_TRUE(own);
    EXPECT_EQ(own->domain(), QLatin1String(VLApplicationErrorDomain));
    EXPECT_EQ(own->localizedFailureReason(), reason);
    EXPECT_EQ(own->userInfo().value(ErrorFilePathKey).toString(), QStringLiteral("/read-only"));

    // The same code and reason, but now with output. That alone keeps the error in the Git domain,
    // with git's words as the message.
    const ErrorPtr said =
        mapped(1, {{ErrorFailureReasonKey, reason}, {ZODivCommandErrorOutputErrorKey, "fatal: no"}});
    ASSERT_TRUE(said);
    EXPECT_EQ(said->domain(), QLatin1String(VLGitErrorDomain));
    EXPECT_EQ(said->userInfo().value(VLGitErrorMessageErrorKey).toString(), QStringLiteral("fatal: no"));
}

TEST(VLGitErrors, parseFailureMessageNamesParserAndLineUnlessTheLineIsEmpty)
{
    // Code 11 becomes the parse error. The parser's name and the line replace the error output
    // "stderr" as the message. The "%1" inside the line must come out unchanged, so the line may
    // not be filled in before another placeholder is replaced.
    const ErrorPtr withLine = mapped(11, {{ZODivCommandErrorOutputErrorKey, "stderr"},
                                          {ZODivOutputParserNameErrorKey, "P"},
                                          {ZODivOutputParserLineErrorKey, "L %1"}});
    EXPECT_EQ(withLine->userInfo().value(VLGitErrorMessageErrorKey).toString(),
              QStringLiteral("Output parser 'P' could not parse the following line: 'L %1'"));
    EXPECT_TRUE(VLGitErrors::isGitParseError(*withLine));

    // With an empty line there is nothing to quote, so the message falls back to the error output.
    const ErrorPtr emptyLine = mapped(11, {{ZODivCommandErrorOutputErrorKey, "stderr"},
                                           {ZODivOutputParserNameErrorKey, "P"},
                                           {ZODivOutputParserLineErrorKey, ""}});
    EXPECT_EQ(emptyLine->userInfo().value(VLGitErrorMessageErrorKey).toString(), QStringLiteral("stderr"));

    // Parser keys under another code build no message, and as there is no output either, the key
    // is absent.
    const ErrorPtr otherCode =
        mapped(10, {{ZODivOutputParserNameErrorKey, "P"}, {ZODivOutputParserLineErrorKey, "L"}});
    EXPECT_FALSE(otherCode->userInfo().contains(VLGitErrorMessageErrorKey));
}

TEST(VLGitErrors, carriesOverOnlyTheKnownUserInfoKeys)
{
    // Each Git-layer key with the key that has to take over its value.
    const std::pair<const char*, const char*> keys[] = {
        {ZODivCommandEnvironmentErrorKey, VLGitCommandEnvironmentErrorKey},
        {ZODivOutputParserNameErrorKey, VLGitOutputParserNameErrorKey},
        {ZODivOutputParserLineErrorKey, VLGitOutputParserLineErrorKey},
        {ZODivRepositoryPathErrorKey, VLGitRepositoryPathErrorKey},
        {ZODivRemoteNameErrorKey, VLGitRemoteNameErrorKey},
        {ZODivSubmoduleNameErrorKey, VLGitSubmoduleNameErrorKey},
        {ZODivSubmodulePathErrorKey, VLGitSubmodulePathErrorKey},
        {ZODivRevisionErrorKey, VLGitRevisionErrorKey},
        {ZODivMultipleRefNamesErrorKey, VLGitMultipleRefNamesErrorKey},
    };
    // Three entries that must not cross over under their own keys: the output and the arguments,
    // which serve to build texts, and an unknown key.
    QVariantMap gitInfo{{ZODivCommandErrorOutputErrorKey, "out"},
                        {ZODivCommandArgumentsErrorKey, QStringList{"status"}},
                        {"SomethingElse", 1}};
    // The value contains the name of the target key, so two keys swapped in the mapping would show
    // up as a wrong value.
    for (const auto& [gitKey, key] : keys)
        gitInfo.insert(gitKey, QStringLiteral("value of %1").arg(QLatin1String(key)));

    const QVariantMap mappedInfo = ZODivErrorToVLGitErrorTransformer::mappedUserInfoForGitUserInfo(gitInfo);
    // Twelve entries go in and nine come out, one for each pair above, so nothing else slipped
    // through.
    EXPECT_EQ(mappedInfo.size(), 9);
    for (const auto& [gitKey, key] : keys)
        EXPECT_EQ(mappedInfo.value(key).toString(), QStringLiteral("value of %1").arg(QLatin1String(key)));

    const ErrorPtr original = gitLayerError(100, gitInfo);
    const ErrorPtr error = VLGitErrors::appGitErrorWithZODivError(original);
    // The full mapping is checked too, as it adds entries of its own to the mapped user info.
    EXPECT_FALSE(error->userInfo().contains(ZODivCommandErrorOutputErrorKey));
    EXPECT_FALSE(error->userInfo().contains(ZODivCommandArgumentsErrorKey));
    EXPECT_FALSE(error->userInfo().contains("SomethingElse"));
    // What was left out is still available through the underlying error, here the raw output
    // "out".
    EXPECT_EQ(error->underlyingError()->userInfo().value(ZODivCommandErrorOutputErrorKey).toString(),
              QStringLiteral("out"));
    EXPECT_EQ(VLGitErrors::gitRepositoryPath(*error), QStringLiteral("value of VLGitRepositoryPathErrorKey"));
    EXPECT_EQ(VLGitErrors::gitSubmoduleName(*error), QStringLiteral("value of VLGitSubmoduleNameErrorKey"));
    EXPECT_EQ(VLGitErrors::gitSubmodulePath(*error), QStringLiteral("value of VLGitSubmodulePathErrorKey"));
}

TEST(VLGitErrors, errorsOfOtherDomainsAreNotMapped)
{
    // 100 is a code the map knows, so the null result comes from the domain alone.
    EXPECT_FALSE(VLGitErrors::appGitErrorWithZODivError(Error::make(QStringLiteral("OtherDomain"), 100)));
    // An error that is already in the Git domain is refused too, so a second pass cannot wrap it
    // again or change its code.
    EXPECT_FALSE(VLGitErrors::appGitErrorWithZODivError(VLGitErrors::appGitErrorWithCode(5)));
    EXPECT_FALSE(ZODivErrorToVLGitErrorTransformer().transformedValue(nullptr));
}

TEST(VLGitErrors, svnAndMultipleErrorsHaveNoRegisteredTexts)
{
    // 1800 becomes 1111. The predicate recognizes it, but neither a description nor a reason is
    // attached, so whoever shows this error has to bring the text.
    const ErrorPtr svn = mapped(1800);
    EXPECT_TRUE(VLGitErrors::isGitSVNInstallationError(*svn));
    EXPECT_FALSE(svn->userInfo().contains(ErrorDescriptionKey));
    EXPECT_TRUE(svn->localizedFailureReason().isEmpty());
    EXPECT_FALSE(KDErrorManager::sharedManager().definition(VLGitErrorDomain, 1112));
}

TEST(KDErrorManager, everyDefinitionOfTheGitAndApplicationDomainsHasItsCodeADistinctNameAndADescription)
{
    // Both domains are filled before the scan, so the result does not depend on which tests ran
    // earlier.
    VLGitErrors::loadDefinitionsForAppGitErrorDomain();
    VLAppErrors::loadErrorDefinitionsForAppErrorDomain();
    for (const char* domain : {VLGitErrorDomain, VLApplicationErrorDomain}) {
        // Starts empty for each domain: names must differ within a domain, while the two domains
        // may share one.
        QSet<QString> names;
        // Every code a domain registers lies below this.
        for (int code = 0; code < 100000; ++code) {
            const auto definition = KDErrorManager::sharedManager().definition(domain, code);
            // Codes are sparse, so a gap is normal and is passed over.
            if (!definition)
                continue;
            // The definition repeats the code it is registered under; an entry filed under the
            // wrong number would show here.
            EXPECT_EQ(definition->value(KDErrorDefinitionCodeKey).toInt(), code) << domain;
            const QString name = definition->value(KDErrorDefinitionNameKey).toString();
            EXPECT_FALSE(name.isEmpty()) << domain << " " << code;
            EXPECT_FALSE(names.contains(name)) << domain << " " << name.toStdString();
            names.insert(name);
            EXPECT_FALSE(definition->value(KDErrorDefinitionDescriptionKey).toString().isEmpty())
                << domain << " " << code;
        }
        // Without this check the loop would pass for a domain in which nothing is registered.
        EXPECT_FALSE(names.isEmpty()) << domain;
    }
}

TEST(VLGitErrors, multipleErrorsErrorPrefersTheGivenUserInfo)
{
    const QList<ErrorPtr> errors{VLGitErrors::appGitErrorWithCode(1113),
                                 VLGitErrors::appGitErrorWithCode(1115)};
    const ErrorPtr error = VLGitErrors::appGitMultipleErrorsErrorWithErrors(errors, {{"Extra", 1}});
    EXPECT_EQ(error->code(), 1112);
    // The codes come back in the order in which the errors were given, and the extra entry stands
    // beside them.
    EXPECT_EQ(DetailedErrors::detailedErrorCodes(*error), (QList<int>{1113, 1115}));
    EXPECT_EQ(error->userInfo().value("Extra").toInt(), 1);

    const QList<ErrorPtr> given{VLGitErrors::appGitErrorWithCode(1114)};
    // The caller's own list under the detailed-errors key wins over the first argument, so 1114
    // comes back instead of 1113 and 1115.
    const ErrorPtr overridden = VLGitErrors::appGitMultipleErrorsErrorWithErrors(
        errors, {{ErrorDetailedErrorsKey, QVariant::fromValue(given)}});
    EXPECT_EQ(DetailedErrors::detailedErrorCodes(*overridden), (QList<int>{1114}));
}

TEST(DetailedErrors, aValueOfAnotherKindGivesNoDetailedErrors)
{
    // A map is stored where a list of errors belongs. Reading it yields no value, the same as for
    // an error without the key, so callers need to test the result before using it.
    const ErrorPtr error =
        VLGitErrors::appGitErrorWithCode(1, {{ErrorDetailedErrorsKey, QVariantMap{{"a", 1}}}});
    EXPECT_FALSE(DetailedErrors::detailedErrors(*error));
    EXPECT_FALSE(DetailedErrors::detailedErrorCodes(*error));
    EXPECT_FALSE(DetailedErrors::detailedErrorCodes(*VLGitErrors::appGitErrorWithCode(1)));
}

TEST(VLGitErrors, remoteConnectionAndAuthenticationShareTextsButNotPredicates)
{
    // 1000 and 1001 show the user the same title and reason, so the texts cannot tell them apart.
    // Code that reacts differently to a failed login has to ask the predicate.
    const ErrorPtr connection = VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitRemoteConnectionError);
    const ErrorPtr authentication = VLGitErrors::appGitErrorWithCode(1001);
    EXPECT_EQ(connection->localizedDescription(), authentication->localizedDescription());
    EXPECT_EQ(connection->localizedFailureReason(), authentication->localizedFailureReason());
    EXPECT_TRUE(VLGitErrors::isGitRemoteConnectionError(*connection));
    EXPECT_FALSE(VLGitErrors::isGitRemoteConnectionError(*authentication));
    EXPECT_TRUE(VLGitErrors::isGitRemoteAuthenticationError(*authentication));
    EXPECT_FALSE(VLGitErrors::isGitRemoteAuthenticationError(*connection));
}

TEST(VLGitErrors, predicatesRequireTheGitDomain)
{
    using Predicate = bool (*)(const Error&);
    // Pairs each predicate with the one code it accepts.
    const std::pair<Predicate, int> cases[] = {
        {VLGitErrors::isGitParseError, 2},
        {VLGitErrors::isGitInvalidRepositoryError, 5},
        {VLGitErrors::isGitMergeConflictError, 10},
        {VLGitErrors::isGitRemoteConnectionError, 1000},
        {VLGitErrors::isGitRemoteAuthenticationError, 1001},
        {VLGitErrors::isGitRemoteRepositoryNotFoundError, 1106},
        {VLGitErrors::isGitUnknownRevisionError, 1107},
        {VLGitErrors::isGitSVNInstallationError, 1111},
    };
    for (const auto& [predicate, code] : cases) {
        EXPECT_TRUE(predicate(*VLGitErrors::appGitErrorWithCode(code))) << code;
        // The same number in the application domain is refused: a code means nothing without its
        // domain.
        EXPECT_FALSE(predicate(*VLAppErrors::appErrorWithCode(code))) << code;
        // The next code must fail as well. For 1000 that is 1001, the authentication error, and
        // for 1106 it is 1107, the unknown revision, so neighbouring predicates are kept apart.
        EXPECT_FALSE(predicate(*VLGitErrors::appGitErrorWithCode(code + 1))) << code;
    }
    EXPECT_TRUE(VLGitErrors::isGitErrorDomain(*VLGitErrors::appGitErrorWithCode(1)));
    EXPECT_FALSE(VLGitErrors::isGitErrorDomain(*VLAppErrors::appCancellationError()));
}

TEST(VLGitErrors, failureReasonsFillPlaceholdersInOrder)
{
    // The minimum version is passed first but appears last in the sentence. The order of the
    // placeholders belongs to the registered text, not to the caller, so swapping two keys there
    // would exchange the path and a version.
    const ErrorPtr unsupported = VLGitErrors::appGitErrorWithCode(
        VLGitErrorCode::VLGitUnsupportedGitBinaryError, {{VLGitBinaryMinimumRequiredVersionErrorKey, "2.30"},
                                                         {VLGitBinaryPathErrorKey, "/usr/bin/git"},
                                                         {VLGitBinaryVersionErrorKey, "2.1"}});
    EXPECT_EQ(unsupported->localizedDescription(), QStringLiteral("Unsupported Git Binary"));
    EXPECT_EQ(unsupported->localizedFailureReason(),
              QStringLiteral(
                  "The binary at /usr/bin/git is not supported. The version of the binary is 2.1 and the "
                  "minimum required version is 2.30."));

    // The branch name is put into the middle of a longer text, of which a part is compared; the
    // blank line before "This usually happens" must be kept.
    const ErrorPtr rejected = VLGitErrors::appGitErrorWithCode(12, {{VLGitRevisionErrorKey, "main"}});
    EXPECT_TRUE(rejected->localizedFailureReason().contains(QStringLiteral(
        "branch “main” can not be appended to the remote commit history. If you enforce it, it "
        "might result in the loss of commits.\n\nThis usually happens")));
}

TEST(VLAppErrors, validationErrorWithAndWithoutMessage)
{
    // Without a message the error has the validation code but no reason, so a caller must be ready
    // for an empty text.
    const ErrorPtr bare = VLAppErrors::appValidationErrorWithMessage(std::nullopt);
    EXPECT_EQ(bare->domain(), QLatin1String(VLApplicationErrorDomain));
    EXPECT_EQ(bare->code(), 2);
    EXPECT_TRUE(bare->localizedFailureReason().isEmpty());

    const ErrorPtr withMessage = VLAppErrors::appValidationErrorWithMessage(QStringLiteral("Name is taken."));
    EXPECT_EQ(withMessage->code(), 2);
    // The message becomes the reason, while the title stays the fixed one of the code.
    EXPECT_EQ(withMessage->localizedDescription(), QStringLiteral("A Validation Error Occurred"));
    EXPECT_EQ(withMessage->localizedFailureReason(), QStringLiteral("Name is taken."));
}

TEST(VLAppErrors, cancellationAndRegisteredTexts)
{
    const ErrorPtr cancelled = VLAppErrors::appCancellationError();
    EXPECT_TRUE(VLAppErrors::isAppErrorDomain(*cancelled));
    EXPECT_EQ(cancelled->code(), 3);
    EXPECT_EQ(cancelled->localizedDescription(), QStringLiteral("User cancelled operation"));
    // 3 is also the code of the cancellation above, but in the Git domain it is not an application
    // error.
    EXPECT_FALSE(VLAppErrors::isAppErrorDomain(*VLGitErrors::appGitErrorWithCode(3)));

    EXPECT_EQ(VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationExportFileExistsError)
                  ->localizedFailureReason(),
              QStringLiteral("Item exists at destination URL."));
    // A reason passed in the user info takes precedence over the registered one.
    const ErrorPtr ownReason = VLAppErrors::appErrorWithCode(7, {{ErrorFailureReasonKey, "No permission."}});
    EXPECT_EQ(ownReason->localizedFailureReason(), QStringLiteral("No permission."));
}

/*
 * Tests how remotes are read, validated and edited, by running real git in throw-away
 * repositories. A test sets up configuration and refs through TemporaryRepository::git, calls
 * ZODivRemoteCommands, then checks either the returned ZODivRemote list or what git itself reports
 * afterwards. Results come back as an optional or a bool, with an ErrorPtr filled in for the
 * reason of a failure. The last test takes another path: it gets a prepared request from
 * ZODivRemoteCommands and hands it to GitRunner itself.
 */
#include "Error.h"
#include "GitRunner.h"
#include "TemporaryRepository.h"
#include "ZODivError.h"
#include "ZODivRemoteCommands.h"
#include "ZODivRepository.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Gives a pointer into the caller's list, or null when no remote has that name. The list must
// outlive the pointer and stay unchanged while it is used.
const ZODivRemote* remoteNamed(const QList<ZODivRemote>& remotes, const QString& name)
{
    for (const ZODivRemote& remote : remotes)
        if (remote.name == name)
            return &remote;
    return nullptr;
}

} // namespace

// One configuration read gives every remote in configuration order with its URLs, refspecs in
// git's order, flags and its own keys; branches go to the longest matching remote name, HEAD marked.
TEST(ZODivRemoteCommands, readsEveryRemoteWithItsSectionAndBranches)
{
    TemporaryRepository temp;
    const QString bare = temp.makeBareRepository();
    const QString path = temp.makeRepository();
    const QString url = QUrl::fromLocalFile(bare).toString();
    // The remotes are added in an order that is not alphabetical, so sorting by name would show up
    // as "a" in first place.
    temp.git({"remote", "add", "zeta", url}, "repo");
    temp.git({"remote", "add", "a/b", url}, "repo");
    temp.git({"remote", "add", "a", url}, "repo");
    // Pushing main under a second name gives the bare repository two heads, which is why a fetched
    // remote below has two branches.
    temp.git({"push", "-q", "zeta", "main", "main:topic"}, "repo");
    temp.git({"fetch", "-q", "zeta"}, "repo");
    // "a" is not fetched. The refs of "a/b" also begin with "refs/remotes/a/", so a match on the
    // shorter name would wrongly give "a" a branch "b/main".
    temp.git({"fetch", "-q", "a/b"}, "repo");
    // Writes the symbolic ref refs/remotes/zeta/HEAD. It should only mark main as the head branch,
    // not be counted as a third branch.
    temp.git({"remote", "set-head", "zeta", "main"}, "repo");
    // With --add the refspec joins the one "git remote add" wrote. Without it git would replace
    // that value and the list would hold one entry.
    temp.git({"config", "--add", "remote.zeta.fetch", "+refs/tags/*:refs/tags/*"}, "repo");
    temp.git({"config", "remote.zeta.pushurl", "ssh://git@example.com:2222/team/app.git"}, "repo");
    temp.git({"config", "remote.zeta.skipFetchAll", "true"}, "repo");
    temp.git({"config", "remote.zeta.vlPrivateKeyPath", "/home/me/.ssh/id ed"}, "repo");
    temp.git({"config", "remote.zeta.proxy", "http://proxy:3128"}, "repo");

    ErrorPtr error;
    const auto remotes = ZODivRemoteCommands::allRemotes(ZODivRepository::repositoryWithPath(path), &error);
    ASSERT_TRUE(remotes) << (error ? error->debugDescription().toStdString() : "");
    ASSERT_EQ(remotes->size(), 3);
    EXPECT_EQ((*remotes)[0].name, "zeta") << "configuration order, not name order";
    const ZODivRemote& zeta = (*remotes)[0];
    EXPECT_EQ(zeta.URL, url);
    EXPECT_EQ(zeta.pushURL, "ssh://git@example.com:2222/team/app.git");
    EXPECT_EQ(zeta.fetchRefSpecs,
              QStringList({"+refs/heads/*:refs/remotes/zeta/*", "+refs/tags/*:refs/tags/*"}));
    EXPECT_TRUE(zeta.skipsFetchAll);
    EXPECT_FALSE(zeta.skipsDefaultUpdate);
    // Git ignores case in the last part of a key and prints it in lower case, so vlPrivateKeyPath
    // is looked up in lower case. The value keeps its case and its space.
    EXPECT_EQ(zeta.lastConfigValue("vlprivatekeypath"), "/home/me/.ssh/id ed");
    EXPECT_EQ(zeta.lastConfigValue("proxy"), "http://proxy:3128");
    ASSERT_EQ(zeta.branches.size(), 2) << "the symbolic HEAD is no branch";
    EXPECT_TRUE(zeta.branches[0].isHead) << zeta.branches[0].fullRefName.toStdString();
    EXPECT_EQ(zeta.branches[0].fullRefName, "refs/remotes/zeta/main");
    EXPECT_FALSE(zeta.branches[1].isHead);
    ASSERT_EQ(remoteNamed(*remotes, "a/b")->branches.size(), 2);
    EXPECT_EQ(remoteNamed(*remotes, "a/b")->branches[0].fullRefName, "refs/remotes/a/b/main");
    EXPECT_TRUE(remoteNamed(*remotes, "a")->branches.isEmpty());
}

// Bare and empty repositories, and one without remotes (git config answers 1 for no match), whose
// URL rewrites make no remote; a remote's URL is rewritten by the longest "insteadOf" that begins it.
TEST(ZODivRemoteCommands, readsNoRemotesAndTheRemotesOfABareRepository)
{
    TemporaryRepository temp;
    // The second argument makes the repository without a commit, so there is no branch to read
    // either.
    const QString empty = temp.makeRepository("empty", false);
    temp.git({"config", "url.ssh://other.example.com/.insteadOf", "https://"}, "empty");
    ErrorPtr error;
    const auto none = ZODivRemoteCommands::allRemotes(ZODivRepository::repositoryWithPath(empty), &error);
    // The optional must hold a value: an empty list is a successful answer, distinct from a failed
    // read.
    ASSERT_TRUE(none) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_TRUE(none->isEmpty());

    const QString bare = temp.makeBareRepository("mirror.git");
    temp.git({"remote", "add", "origin", "https://example.com/x.git"}, "mirror.git");
    const auto remotes = ZODivRemoteCommands::allRemotes(ZODivRepository::repositoryWithPath(bare), &error);
    ASSERT_TRUE(remotes);
    ASSERT_EQ(remotes->size(), 1);
    EXPECT_EQ(remotes->first().URL, "https://example.com/x.git");
    // No rewrite rule is set yet, so there is nothing to report here, rather than a repetition of
    // URL.
    EXPECT_EQ(remotes->first().rewrittenURL, "");
    temp.git({"config", "url.ssh://other.example.com/.insteadOf", "https://"}, "mirror.git");
    temp.git({"config", "url.ssh://git@example.com/.insteadOf", "https://example.com/"}, "mirror.git");
    const auto rewritten = ZODivRemoteCommands::allRemotes(ZODivRepository::repositoryWithPath(bare), &error);
    ASSERT_TRUE(rewritten);
    ASSERT_EQ(rewritten->size(), 1);
    // The configured URL stays as written; the rewriting shows only in rewrittenURL.
    EXPECT_EQ(rewritten->first().URL, "https://example.com/x.git");
    EXPECT_EQ(rewritten->first().rewrittenURL, "ssh://git@example.com/x.git");
}

// git accepts a remote named "-bad", and a later `git fetch -bad` reads it as an option: such
// names and URLs are refused before any git runs, while names git takes go through unchanged.
TEST(ZODivRemoteCommands, refusesNamesAndURLsThatGitWouldReadAsOptions)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // Besides the leading dash and the empty name, the refused ones break git's rules for ref
    // names, since a remote's name becomes part of refs/remotes/<name>/.
    for (const Case& c : {Case{"origin", true}, Case{"a/b", true}, Case{"naïve", true}, Case{"-bad", false},
                          Case{"", false}, Case{"a b", false}, Case{"a..b", false}, Case{"a\nb", false},
                          Case{"a:b", false}, Case{"x.lock", false}})
        EXPECT_EQ(ZODivRemoteCommands::isValidRemoteName(QString::fromUtf8(c.name)), c.valid) << c.name;
    for (const char* url : {"-uhelp", "https://e.com/\x01", ""})
        EXPECT_FALSE(ZODivRemoteCommands::isAcceptableRemoteURL(QString::fromUtf8(url))) << url;

    TemporaryRepository temp;
    const QString path = temp.makeRepository();
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    ErrorPtr error;
    EXPECT_FALSE(ZODivRemoteCommands::createRemote(repository, "-bad", "https://e.com/x.git", &error));
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidArgument)));
    // The name is fine here, so the URL alone must cause the refusal.
    EXPECT_FALSE(ZODivRemoteCommands::createRemote(repository, "ok", "--upload-pack=touch /tmp/x", &error));
    // Asks git itself, which shows that neither refused call left a remote behind.
    EXPECT_EQ(temp.git({"remote"}, "repo"), "");

    ASSERT_TRUE(ZODivRemoteCommands::createRemote(repository, "naïve", "/srv/x.git", &error));
    ASSERT_TRUE(ZODivRemoteCommands::renameRemote(repository, "naïve", "upstream", &error));
    EXPECT_EQ(temp.git({"remote", "get-url", "upstream"}, "repo"), "/srv/x.git\n");
    // A remote that does not exist is a failure, not a deletion that had nothing to do.
    EXPECT_FALSE(ZODivRemoteCommands::deleteRemote(repository, "missing", &error));
    ASSERT_TRUE(ZODivRemoteCommands::deleteRemote(repository, "upstream", &error));
    EXPECT_EQ(temp.git({"remote"}, "repo"), "");

    // One that git took anyway can be renamed and removed: each name follows "--".
    temp.git({"remote", "add", "--", "-bad", "/srv/x.git"}, "repo");
    temp.git({"remote", "add", "--", "-D", "/srv/y.git"}, "repo");
    // The old name is taken although it would be refused for a new remote; otherwise such a remote
    // could not be repaired.
    ASSERT_TRUE(ZODivRemoteCommands::renameRemote(repository, "-D", "good", &error))
        << error->debugDescription().toStdString();
    ASSERT_TRUE(ZODivRemoteCommands::deleteRemote(repository, "-bad", &error))
        << error->debugDescription().toStdString();
    EXPECT_EQ(temp.git({"remote"}, "repo"), "good\n");
    // The new name has to pass the check, so "good" cannot be turned into a name that reads as an
    // option.
    EXPECT_FALSE(ZODivRemoteCommands::renameRemote(repository, "good", "-bad", &error));
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidArgument)));
}

TEST(ZODivRemoteCommands, listsTheHeadsOfAURLOutsideAnyRepository)
{
    TemporaryRepository temp;
    const QString path = temp.makeRepository();
    const GitRunResult result = GitRunner::run(ZODivRemoteCommands::lsRemoteHeadsRequest(path, {}));
    ASSERT_TRUE(result.succeeded()) << result.standardError.toStdString();
    // A line of ls-remote is the hash, a tab and the ref name. Including the tab and the line end
    // matches the whole name, so "refs/heads/main2" would not do.
    EXPECT_TRUE(result.standardOutput.contains("\trefs/heads/main\n"));
}

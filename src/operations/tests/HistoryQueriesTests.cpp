#include "Error.h"
#include "RepositoryManagerFixture.h"
#include "VLGitChangeset.h"
#include "VLGitCommitCache.h"
#include "VLGitCommitHelpers.h"
#include "VLGitErrors.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLGitRevisionRange.h"
#include "ZODivRepository.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

class HistoryQueriesTest : public RepositoryManagerFixture {
protected:
    // main: a - b - m (merge of topic c) - d, tag v1 on b; files "a b.txt" and "-rf".
    void makeHistory()
    {
        folders.makeRepository();
        commit("a b.txt", "one", "b");
        folders.git({"tag", "v1"}, "repo");
        folders.git({"checkout", "--quiet", "-b", "topic"}, "repo");
        commit("-rf", "two", "c");
        folders.git({"checkout", "--quiet", "main"}, "repo");
        folders.git({"merge", "--quiet", "--no-ff", "-m", "m", "topic"}, "repo");
        commit("a b.txt", "three", "d");
        repository = makeRecord("repo");
        manager = VLGitHistoryManager::managerWithRepository(repository);
    }
    void commit(const QString& file, const QByteArray& contents, const QString& message) const
    {
        folders.writeFile("repo/" + file, contents);
        folders.git({"add", "--", file}, "repo");
        folders.git({"commit", "--quiet", "-m", message}, "repo");
    }
    QStringList gitHashes(QStringList arguments) const
    {
        arguments.prepend("--format=%H");
        arguments.prepend("log");
        return QString::fromUtf8(folders.git(arguments, "repo")).split('\n', Qt::SkipEmptyParts);
    }

    std::shared_ptr<VLGitRepository> repository;
    std::shared_ptr<VLGitHistoryManager> manager;
};

QStringList hashesOf(const QList<VLGitCommit>& commits)
{
    QStringList hashes;
    for (const VLGitCommit& commit : commits)
        hashes.append(commit.commitHash());
    return hashes;
}

} // namespace

TEST_F(HistoryQueriesTest, commitsHashesAndCountsAnswerAsGitLogDoes)
{
    makeHistory();
    struct Case {
        QStringList revisions;
        QStringList paths;
        VLGitLogSortOptions sort;
        bool firstParent;
        QStringList gitArguments;
    };
    const QList<Case> cases{
        {{"--branches", "--remotes", "--tags"}, {}, 0, false, {"--branches", "--remotes", "--tags"}},
        {{"main"}, {}, VLGitLogSortTopological, false, {"--topo-order", "main"}},
        {{"main"}, {}, VLGitLogSortTopological | VLGitLogSortByDate, false, {"--date-order", "main"}},
        {{"main"}, {}, 0, true, {"--first-parent", "main"}},
        {{"v1..main"}, {}, 0, false, {"v1..main"}},
        {{"main"}, {"a b.txt"}, 0, false, {"main", "--", "a b.txt"}},
        {{"main"}, {"-rf"}, 0, false, {"main", "--", "-rf"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.gitArguments.join(' ').toStdString());
        VLGitLogOptions options;
        options.sortOptions = test.sort;
        options.showsFirstParentOnly = test.firstParent;
        const QStringList expected = gitHashes(test.gitArguments);
        ErrorPtr error;
        const auto commits = manager->loadCommitsForRevisions(test.revisions, test.paths, options, &error);
        ASSERT_TRUE(commits) << error->debugDescription().toStdString();
        EXPECT_EQ(hashesOf(*commits), expected);
        EXPECT_EQ(manager->loadCommitHashesForRevisions(test.revisions, test.paths, options, &error),
                  expected);
        EXPECT_EQ(manager->countCommitsForRevisions(test.revisions, test.paths, options, &error),
                  quint64(expected.size()));
        for (const VLGitCommit& commit : *commits)
            EXPECT_EQ(commit.repositoryID(), repository->objectID());
    }
    EXPECT_EQ(manager->loadCommitHashesForRevisionRange(VLGitRevisionRange("v1", "main"), {}, std::nullopt,
                                                        nullptr),
              gitHashes({"v1..main"}));
}

TEST_F(HistoryQueriesTest, oneCommitCarriesItsFieldsRefsAndParents)
{
    makeHistory();
    ErrorPtr error;
    const auto merge = manager->loadCommitForRevision("main~1", false, &error);
    ASSERT_TRUE(merge) << error->debugDescription().toStdString();
    EXPECT_TRUE(merge->isMergeCommit());
    EXPECT_EQ(merge->subject(), "m");
    EXPECT_EQ(merge->parentCommitHashes(),
              QString::fromUtf8(folders.git({"rev-parse", "main~1^1", "main~1^2"}, "repo"))
                  .split('\n', Qt::SkipEmptyParts));
    const auto tagged = manager->loadCommitForRevision("v1", false, &error);
    ASSERT_TRUE(tagged);
    QStringList refs;
    for (const VLGitCommitRefDecorator& ref : tagged->refs())
        refs.append(QString::number(int(ref.refType())) + ":" + ref.refName());
    EXPECT_EQ(refs, QStringList{"2:v1"});
    const auto head = manager->loadCommitForRevision("HEAD", false, &error);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->refs().first().refName(), "HEAD");
    EXPECT_EQ(head->refs().first().refType(), VLGitCommitRefDecorator::RefType::Branch);
    EXPECT_EQ(head->author().name(), std::optional<QString>("Test Author"));
    EXPECT_FALSE(head->gpgSignature());
}

TEST_F(HistoryQueriesTest, cherryPickAndRevertApplyTheCommitsOfTheListOldestFirst)
{
    makeHistory();
    const auto commits = manager->loadCommitsForRevisions({"main"}, {}, VLGitLogOptions(), nullptr);
    ASSERT_TRUE(commits && commits->size() >= 3);
    const QList<VLGitCommit> listed = commits->mid(0, 3);
    const QStringList expected{listed[2].commitHash(), listed[1].commitHash(), listed[0].commitHash()};
    EXPECT_EQ(VLGitCommitHelpers::reversedRevisionsForCherryPickFromCommits(listed), expected);
    EXPECT_EQ(VLGitCommitHelpers::reversedRevisionsForRevertFromCommits(listed), expected);
    // The main context's record of the commit's folder stamps it.
    const VLGitCommit found = VLGitCommitHelpers::commitFromGitCommit(
        listed[0].gitCommit(), ZODivRepository::repositoryWithPath(folders.path("repo")));
    EXPECT_EQ(found.repositoryID(), repository->objectID());
    EXPECT_TRUE(VLGitCommitHelpers::commitFromGitCommit(
                    listed[0].gitCommit(), ZODivRepository::repositoryWithPath(folders.path("elsewhere")))
                    .isNull());
}

TEST_F(HistoryQueriesTest, aCommitsChangesetListsItsFilesWithTheirLineCounts)
{
    makeHistory();
    folders.git({"mv", "a b.txt", "renamed.txt"}, "repo");
    folders.writeFile("repo/new.txt", "1\n2\n");
    folders.git({"add", "new.txt"}, "repo");
    folders.git({"commit", "--quiet", "-m", "rename and add"}, "repo");
    ErrorPtr error;
    const auto changeset = manager->loadChangesetForRevision("HEAD", {}, nullptr, &error);
    ASSERT_TRUE(changeset) << error->debugDescription().toStdString();
    QStringList entries;
    for (const VLGitChangesetEntry& entry : changeset->entries())
        entries.append(QStringLiteral("%1 %2<-%3 +%4 -%5")
                           .arg(int(entry.fileStatus))
                           .arg(entry.filePath, entry.oldFilePath.value_or("-"))
                           .arg(entry.linesAdded)
                           .arg(entry.linesDeleted));
    EXPECT_EQ(entries, (QStringList{"4 new.txt<-- +2 -0", "7 renamed.txt<-a b.txt +0 -0"}));
    EXPECT_EQ(changeset->totalFilesChanged(), 2u);
    EXPECT_EQ(changeset->repositoryID(), repository->objectID());
    EXPECT_FALSE(manager->loadChangesetForRevision("no-such", {}, nullptr, &error));
    EXPECT_TRUE(error);
}

TEST_F(HistoryQueriesTest, comparisonsListTheFilesBetweenTwoTreesAndARangeOnlyThoseOfItsEnd)
{
    makeHistory();
    folders.git({"checkout", "--quiet", "-b", "side"}, "repo");
    folders.writeFile("repo/side.txt", "s\n");
    folders.commitAll("repo", "side");
    folders.git({"checkout", "--quiet", "-"}, "repo");
    folders.writeFile("repo/main.txt", "m\nn\n");
    folders.commitAll("repo", "main");
    const auto paths = [](const std::shared_ptr<VLGitChangeset>& changeset) {
        QStringList listed;
        if (changeset)
            for (const VLGitChangesetEntry& entry : changeset->entries())
                listed.append(QStringLiteral("%1 +%2").arg(entry.filePath).arg(entry.linesAdded));
        return listed;
    };
    ErrorPtr error;
    // From side to main: side's file goes, main's comes.
    const auto compared = manager->changesetByComparingRevision("side", "HEAD", {}, nullptr, &error);
    EXPECT_EQ(paths(compared), (QStringList{"main.txt +2", "side.txt +0"}));
    const auto range = manager->loadChangesetForRevisionRange(VLGitRevisionRange("side", "HEAD"), {}, nullptr, &error);
    EXPECT_EQ(paths(range), QStringList{"main.txt +2"});
    EXPECT_EQ(range->repositoryID(), repository->objectID());
    EXPECT_FALSE(manager->changesetByComparingRevision("--output=x", "HEAD", {}, nullptr, &error));
    EXPECT_TRUE(error);
    EXPECT_FALSE(QFile::exists(folders.path("repo/x")));
}

TEST_F(HistoryQueriesTest, aRevisionThatNamesNoCommitFailsAndNeverActsAsAnOption)
{
    makeHistory();
    for (const QString& revision : {QStringLiteral("main..main"), QStringLiteral("--output=written"),
                                    QStringLiteral("no-such-branch")}) {
        SCOPED_TRACE(revision.toStdString());
        ErrorPtr error;
        EXPECT_FALSE(manager->loadCommitForRevision(revision, false, &error));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->domain(), QString::fromLatin1(VLGitErrorDomain));
    }
    EXPECT_FALSE(QFile::exists(folders.path("repo/written")));
    EXPECT_FALSE(QFile::exists(folders.path("written")));
}

TEST_F(HistoryQueriesTest, existenceAcceptsOnlyHashesOfCommits)
{
    makeHistory();
    const QString head = gitHashes({"-1"}).first();
    // An abbreviation of digits only reads the same in capitals, and then it is still a hash.
    const QString upperAbbreviation = head.left(8).toUpper();
    const QList<std::pair<QString, bool>> cases{{head, true},
                                                {head.left(8), true},
                                                {upperAbbreviation, upperAbbreviation == head.left(8)},
                                                {"main", false},
                                                {"HEAD", false}};
    for (const auto& [revision, exists] : cases) {
        SCOPED_TRACE(revision.toStdString());
        EXPECT_EQ(manager->existsCommitWithRevision(revision, nullptr).value_or(!exists), exists);
    }
}

TEST_F(HistoryQueriesTest, treeListingsComeFromTheManagersCacheOnceLoaded)
{
    makeHistory();
    const QString head = gitHashes({"-1"}).first();
    ErrorPtr error;
    const auto top = manager->loadTreeEntriesForCommitHash(head, std::nullopt, false, &error);
    ASSERT_TRUE(top) << error->debugDescription().toStdString();
    QStringList paths;
    for (const VLGitTreeEntry& entry : *top)
        paths.append(entry.filePath());
    EXPECT_EQ(paths, (QStringList{"-rf", "README.md", "a b.txt"}));

    // A cached listing answers before the call returns, even once git could no longer list it.
    QDir(folders.path("repo/.git/objects")).removeRecursively();
    bool answered = false;
    manager->loadTreeEntriesForCommitHash(head, std::nullopt, false,
                                          [&](const QList<VLGitTreeEntry>& entries, const ErrorPtr& error) {
                                              answered = true;
                                              EXPECT_FALSE(error);
                                              EXPECT_EQ(entries.size(), 3);
                                          });
    EXPECT_TRUE(answered);
    // A listing of another depth is a key of its own.
    EXPECT_FALSE(manager->loadTreeEntriesForCommitHash(head, std::nullopt, true, &error));
}

TEST_F(HistoryQueriesTest, signaturesAreVerifiedByGpgAndCachedPerRepository)
{
    QTemporaryDir gnupgHome;
    qputenv("GNUPGHOME", gnupgHome.path().toUtf8());
    const auto restore = qScopeGuard([] { qunsetenv("GNUPGHOME"); });
    QFile::setPermissions(gnupgHome.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(QProcess::execute("gpg", {"--batch", "--quiet", "--passphrase", "", "--quick-gen-key",
                                        "Signer <signer@example.com>", "default", "default", "never"}),
              0);
    folders.makeRepository();
    folders.writeFile("repo/signed.txt", "signed");
    folders.git({"add", "signed.txt"}, "repo");
    folders.git({"-c", "user.signingkey=signer@example.com", "commit", "--quiet", "-S", "-m", "signed"},
                "repo");
    folders.git({"clone", "--quiet", folders.path("repo"), folders.path("clone")});
    const auto repository = makeRecord("repo");
    const auto clone = makeRecord("clone");
    const auto manager = VLGitHistoryManager::managerWithRepository(repository);

    const auto signedCommit = manager->loadCommitForRevision("HEAD", true, nullptr);
    ASSERT_TRUE(signedCommit && signedCommit->gpgSignature());
    EXPECT_TRUE(signedCommit->gpgSignature()->isGoodSignature());
    EXPECT_EQ(signedCommit->gpgSignature()->email(), std::optional<QString>("signer@example.com"));
    EXPECT_EQ(signedCommit->gpgSignature()->username(), std::optional<QString>("Signer"));
    const auto unsignedCommit = manager->loadCommitForRevision("HEAD~1", true, nullptr);
    ASSERT_TRUE(unsignedCommit && unsignedCommit->gpgSignature());
    EXPECT_EQ(unsignedCommit->gpgSignature()->status(), VLGPGSignature::Status::NoSignature);

    // A later load without verification takes the verified copy of this repository only.
    EXPECT_TRUE(manager->loadCommitForRevision("HEAD", false, nullptr)->gpgSignature());
    const auto cloneManager = VLGitHistoryManager::managerWithRepository(clone);
    EXPECT_FALSE(cloneManager->loadCommitForRevision("HEAD", false, nullptr)->gpgSignature());

    // Without the key the signature cannot be checked.
    QDir(gnupgHome.path()).removeRecursively();
    QDir().mkpath(gnupgHome.path());
    const auto unknownKey = cloneManager->loadCommitForRevision("HEAD", true, nullptr);
    ASSERT_TRUE(unknownKey && unknownKey->gpgSignature());
    EXPECT_EQ(unknownKey->gpgSignature()->status(), VLGPGSignature::Status::CannotBeChecked);
    EXPECT_FALSE(unknownKey->gpgSignature()->isGoodSignature());
}

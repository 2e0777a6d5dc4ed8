/*
 * Runs the operations that keep the stored list of repositories in step with the folders on disk:
 * adding, removing, validating, clearing out, reloading and ignoring. A test typically creates
 * folders and records, saves the main context, and runs an operation that works on the background
 * context. It then compares the operation's ID lists and changeset with what the records say
 * afterwards. The save has to come before the run, since that is how the main context's changes
 * reach the operation. Operations on the list go through the shared queue, reloads of one
 * repository through that repository's own queue.
 */
#include "GitRunner.h"
#include "RepositoryManagerFixture.h"
#include "UnparsableGlobalGitConfig.h"

#include "KDURLAdditions.h"
#include "VLBookmark.h"
#include "VLGitAddRepositoriesOperation.h"
#include "VLGitFlowConfig.h"
#include "VLGitGPGConfig.h"
#include "VLGitQueue.h"
#include "VLGitRemoveObsoleteRepositoriesOperation.h"
#include "VLGitRemoveRepositoriesOperation.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryQueueManager.h"
#include "VLGitRepositoryUpdater.h"
#include "VLGitUpdateIgnoredRepositoriesOperation.h"
#include "VLGitUpdateRepositoryOperation.h"
#include "VLGitUser.h"
#include "VLGitValidateRepositoriesOperation.h"
#include "ZODivRepository.h"

#include <QDir>
#include <QFile>

namespace {

// Adds two shorthands to the fixture that run an operation on the shared queue and print the
// error's description if it fails.
class RepositoryListTest : public RepositoryManagerFixture {
protected:
    std::shared_ptr<VLGitAddRepositoriesOperation> add(const QList<QUrl>& urls)
    {
        auto operation =
            VLGitAddRepositoriesOperation::operationWithManagedObjectContext(backgroundContext(), urls);
        ErrorPtr error;
        // EXPECT and not ASSERT, since an ASSERT returns without a value and so cannot be used in
        // a function that returns one.
        EXPECT_TRUE(VLGitQueue::sharedQueue().runOperation(operation, &error))
            << (error ? error->debugDescription().toStdString() : "");
        return operation;
    }

    // Besides recording the failure it returns the result, so a caller can wrap the call in
    // ASSERT_TRUE and stop before reading a changeset that may not be there.
    bool run(const std::shared_ptr<VLOperation>& operation)
    {
        ErrorPtr error;
        const bool succeeded = VLGitQueue::sharedQueue().runOperation(operation, &error);
        EXPECT_TRUE(succeeded) << (error ? error->debugDescription().toStdString() : "");
        return succeeded;
    }
};

// For comparisons in which order does not matter. Duplicates vanish in the set, so a test that
// cares about them has to check the list's size as well.
QSet<ObjectID> setOf(const QList<ObjectID>& ids)
{
    return QSet<ObjectID>(ids.cbegin(), ids.cend());
}

} // namespace

TEST_F(RepositoryListTest, addingFindsEveryFormerSpellingOfAFolderAndSkipsFoldersWithoutARepository)
{
    const QString repo = folders.makeRepository(QStringLiteral("repo"));
    const QString bare = folders.makeBareRepository(QStringLiteral("remote.git"));
    QDir().mkpath(folders.path(QStringLiteral("plain")));
    QDir().mkpath(repo + QStringLiteral("/sub"));

    // Four URLs but two records: the second differs from the first by a trailing slash only, and
    // "plain" holds no repository and is skipped without failing the operation.
    const auto first = add({QUrl::fromLocalFile(repo), QUrl::fromLocalFile(repo + QStringLiteral("/")),
                            QUrl::fromLocalFile(bare), folderURL(QStringLiteral("plain"))});
    // Counted on the list, because the set comparisons below would hide an ID reported twice.
    ASSERT_EQ(first->createdRepositoryIDs().size(), 2);
    EXPECT_EQ(setOf(first->repositoryIDs()), setOf(first->createdRepositoryIDs()));
    EXPECT_EQ(first->changeset()->insertedObjectIDs(), setOf(first->createdRepositoryIDs()));

    // Other spellings, the bare Git directory again, and a folder inside the working tree (which
    // git resolves to the same repository) all find the existing records.
    for (const QString& spelling :
         {repo + QStringLiteral("/./"), folders.root() + QStringLiteral("/plain/../repo"),
          repo + QStringLiteral("/sub"), bare + QStringLiteral("/")}) {
        SCOPED_TRACE(spelling.toStdString());
        const auto again = add({QUrl::fromLocalFile(spelling)});
        EXPECT_TRUE(again->createdRepositoryIDs().isEmpty());
        ASSERT_EQ(again->repositoryIDs().size(), 1);
        EXPECT_TRUE(first->createdRepositoryIDs().contains(again->repositoryIDs().constFirst()));
        // Finding a known record must leave it untouched, so no update is announced for it.
        EXPECT_FALSE(again->changeset()->hasUpdates());
    }

    // Work on the background context goes through performAndWait, which returns when the block is
    // done, so capturing locals by reference is fine. A failing ASSERT inside leaves the block,
    // not the test.
    backgroundContext()->performAndWait([&] {
        const auto all =
            VLGitRepository::fetchAllRepositoriesWithManagedObjectContext(*backgroundContext(), nullptr);
        ASSERT_TRUE(all);
        EXPECT_EQ(all->size(), 2);
        // The lookup is by normalized URL, so the path is normalized in the same way before the
        // record is fetched.
        const auto bareRecord = VLGitRepository::fetchRepositoryWithFileURL(
            normalizedRepositoryURL(QUrl::fromLocalFile(bare)), *backgroundContext(), nullptr);
        ASSERT_TRUE(bareRecord);
        EXPECT_TRUE(bareRecord->isBare());
    });
}

TEST_F(RepositoryListTest, addingAnEmptyListChangesNothing)
{
    const auto operation = add({});
    EXPECT_TRUE(operation->repositoryIDs().isEmpty());
    // Even with nothing to do there has to be a changeset, an empty one, so callers need not treat
    // an empty list specially.
    ASSERT_TRUE(operation->changeset());
    EXPECT_FALSE(operation->changeset()->hasUpdates());
}

TEST_F(RepositoryListTest, removingReportsEveryGivenIDAndDeletesTheRecordsWithTheirBookmarks)
{
    const auto kept = makeRecord(QStringLiteral("kept"));
    const auto removed = makeRecord(QStringLiteral("removed"));
    const auto gone = makeRecord(QStringLiteral("gone"));
    auto bookmark = mainContext().insert<VLBookmark>();
    bookmark->setRepository(removed);
    // Kept as an ID, because the bookmark is expected to disappear along with its repository.
    const ObjectID bookmarkID = bookmark->objectID();
    // Deleted before the operation runs, so one of the two IDs handed over no longer has a record.
    mainContext().deleteObject(gone);
    ASSERT_TRUE(mainContext().save(nullptr));

    const auto operation = VLGitRemoveRepositoriesOperation::operationWithManagedObjectContext(
        backgroundContext(), {removed->objectID(), gone->objectID()});
    ASSERT_TRUE(run(operation));
    // The ID without a record is reported as deleted too, so the result names both given IDs and
    // not just the record that was still found.
    EXPECT_EQ(operation->changeset()->deletedObjectIDs(), setOf({removed->objectID(), gone->objectID()}));
    backgroundContext()->performAndWait([&] {
        EXPECT_FALSE(VLGitRepository::repositoryWithID(removed->objectID(), *backgroundContext(), nullptr));
        EXPECT_FALSE(VLBookmark::bookmarkWithID(bookmarkID, *backgroundContext(), nullptr));
        EXPECT_TRUE(VLGitRepository::repositoryWithID(kept->objectID(), *backgroundContext(), nullptr));
    });
}

TEST_F(RepositoryListTest, validatingStoresOnlyChangedAnswers)
{
    const auto alive = makeRecord(QStringLiteral("alive"));
    folders.makeRepository(QStringLiteral("alive"));
    const auto vanished = makeRecord(QStringLiteral("vanished"));
    const auto revived = makeRecord(QStringLiteral("revived"));
    // The stored flags are set against what is on disk: "alive" agrees with its folder, "vanished"
    // is marked valid without having one, and "revived" is marked invalid although its repository
    // is created below.
    alive->setValid(true);
    vanished->setValid(true);
    revived->setValid(false);
    ASSERT_TRUE(mainContext().save(nullptr));
    folders.makeRepository(QStringLiteral("revived"));

    const auto operation = VLGitValidateRepositoriesOperation::operationWithManagedObjectContext(
        backgroundContext(), {alive->objectID(), vanished->objectID(), revived->objectID()});
    ASSERT_TRUE(run(operation));
    // Compared as a list, so the order of the given IDs has to be kept. "alive" is left out
    // because its answer did not change.
    EXPECT_EQ(operation->updatedRepositoryIDs(),
              QList<ObjectID>({vanished->objectID(), revived->objectID()}));
    EXPECT_EQ(operation->changeset()->updatedObjectIDs(), setOf({vanished->objectID(), revived->objectID()}));
    EXPECT_FALSE(mainRecord(vanished->objectID())->isValid());
    EXPECT_TRUE(mainRecord(revived->objectID())->isValid());
}

TEST_F(RepositoryListTest, obsoleteRecordsAreThoseNoBookmarkOrParentKeeps)
{
    struct Case {
        const char* folder;
        bool isRepository;
        bool hasBookmark;
        bool hasParent;
        bool isIgnored;
        bool isObsolete;
    };
    // A record without a repository on disk is obsolete unless a bookmark or a parent keeps it,
    // which is why "vanished" goes while "bookmarked" and "submodule" stay. "ignored" goes even
    // though its repository exists, and "kept" needs neither bookmark nor parent because its
    // repository does.
    const Case cases[] = {
        {"vanished", false, false, false, false, true},  {"bookmarked", false, true, false, false, false},
        {"submodule", false, false, true, false, false}, {"ignored", true, false, false, true, true},
        {"kept", true, false, false, false, false},
    };
    const auto parent = makeRecord(QStringLiteral("parent"));
    folders.makeRepository(QStringLiteral("parent"));
    // The IDs are collected beforehand, since some of the records will be gone when the results
    // are checked.
    QHash<QString, ObjectID> ids;
    for (const Case& c : cases) {
        if (c.isRepository)
            folders.makeRepository(QString::fromLatin1(c.folder));
        const auto record = makeRecord(QString::fromLatin1(c.folder));
        if (c.hasBookmark)
            mainContext().insert<VLBookmark>()->setRepository(record);
        if (c.hasParent)
            record->setParentRepository(parent);
        record->setIgnored(c.isIgnored);
        ids.insert(QString::fromLatin1(c.folder), record->objectID());
    }
    ASSERT_TRUE(mainContext().save(nullptr));

    const auto operation = std::make_shared<VLGitRemoveObsoleteRepositoriesOperation>(backgroundContext());
    ASSERT_TRUE(run(operation));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const ObjectID id = ids.value(QString::fromLatin1(c.folder));
        // Comparing with the flag checks both directions: an obsolete record has to be listed, and
        // one that is kept must not be.
        EXPECT_EQ(operation->deletedRepositoryIDs().contains(id), c.isObsolete);
        EXPECT_EQ(operation->changeset()->deletedObjectIDs().contains(id), c.isObsolete);
        EXPECT_EQ(mainRecord(id) == nullptr, c.isObsolete);
    }
    // The parent has no bookmark either, but is a valid repository.
    EXPECT_FALSE(operation->deletedRepositoryIDs().contains(parent->objectID()));
}

TEST_F(RepositoryListTest, updatingCopiesIdentityGPGAndGitFlowSettingsAndClearsThemWhenUnset)
{
    folders.makeRepository(QStringLiteral("repo"));
    const auto record = makeRecord(QStringLiteral("repo"));
    // Makes a new operation for each call, runs it on the repository's own queue and returns the
    // record as looked up afterwards, so the caller sees what the reload stored.
    const auto reload = [&] {
        const auto operation =
            VLGitUpdateRepositoryOperation::operationWithManagedObjectContext(backgroundContext(), record);
        ErrorPtr error;
        EXPECT_TRUE(
            VLGitRepositoryQueueManager::sharedManager().repositoryQueueForRepository(record)->runOperation(
                operation, &error))
            << (error ? error->debugDescription().toStdString() : "");
        return mainRecord(record->objectID());
    };
    const QList<QStringList> settings = {
        {"user.name", "Ada"},
        {"user.email", "ada@example.com"},
        {"user.signingkey", "ABCD1234"},
        {"commit.gpgsign", "true"},
        {"gpg.program", "/usr/bin/gpg2"},
        {"gitflow.branch.master", "main"},
        {"gitflow.branch.develop", "develop"},
        {"gitflow.prefix.feature", "feature/"},
    };
    // Written with git itself into the configuration of "repo", so the test covers the reading of
    // real configuration and not of prepared values.
    for (const QStringList& setting : settings)
        folders.git({QStringLiteral("config"), setting[0], setting[1]}, QStringLiteral("repo"));

    auto updated = reload();
    ASSERT_TRUE(updated->user());
    EXPECT_EQ(updated->user()->name(), QStringLiteral("Ada"));
    EXPECT_EQ(updated->user()->email(), QStringLiteral("ada@example.com"));
    // The signing key ends up on the user, whereas the signing switch and the program belong to
    // the GPG configuration.
    EXPECT_EQ(updated->user()->gpgKeyFingerprint(), QStringLiteral("ABCD1234"));
    ASSERT_TRUE(updated->gpgConfig());
    EXPECT_TRUE(updated->gpgConfig()->isSigningEnabled());
    EXPECT_EQ(updated->gpgConfig()->programPath(), QStringLiteral("/usr/bin/gpg2"));
    ASSERT_TRUE(updated->gitFlowConfig());
    EXPECT_EQ(updated->gitFlowConfig()->developBranch(), QStringLiteral("develop"));
    EXPECT_EQ(updated->gitFlowConfig()->featureBranchPrefix(), QStringLiteral("feature/"));
    EXPECT_TRUE(updated->isValid());

    // Removes the same keys again, so the second reload meets a readable configuration without
    // them. That has to clear the values, unlike a configuration that cannot be read.
    for (const QStringList& setting : settings)
        folders.git({QStringLiteral("config"), QStringLiteral("--unset"), setting[0]},
                    QStringLiteral("repo"));
    updated = reload();
    // The user and the GPG configuration stay as objects with empty or false values, while the
    // git-flow configuration is expected to be gone altogether.
    EXPECT_TRUE(updated->user()->name().isEmpty());
    EXPECT_TRUE(updated->user()->gpgKeyFingerprint().isEmpty());
    EXPECT_FALSE(updated->gpgConfig()->isSigningEnabled());
    EXPECT_TRUE(updated->gpgConfig()->programPath().isEmpty());
    EXPECT_FALSE(updated->gitFlowConfig());
}

// A ~/.gitconfig git cannot parse fails the reload; it is no configuration without an identity, a
// signing setting or git-flow, so the record keeps what was read last.
TEST_F(RepositoryListTest, aConfigurationGitCannotReadLeavesTheSettingsLastRead)
{
    folders.makeRepository(QStringLiteral("repo"));
    const auto record = makeRecord(QStringLiteral("repo"));
    // The parameter is the expected outcome, so the same helper serves the reload that works and
    // the one that must fail.
    const auto reload = [&](bool succeeds) {
        const auto operation =
            VLGitUpdateRepositoryOperation::operationWithManagedObjectContext(backgroundContext(), record);
        ErrorPtr error;
        EXPECT_EQ(
            VLGitRepositoryQueueManager::sharedManager().repositoryQueueForRepository(record)->runOperation(
                operation, &error),
            succeeds);
        return mainRecord(record->objectID());
    };
    // The first entry names std::pair so that the list's element type can be deduced; the others
    // are converted to it.
    for (const auto& [key, value] : {std::pair{"user.name", "Ada"},
                                     {"user.email", "ada@example.com"},
                                     {"commit.gpgsign", "true"},
                                     {"gitflow.branch.master", "main"},
                                     {"gitflow.branch.develop", "develop"},
                                     {"gitflow.prefix.feature", "feature/"}})
        folders.git({QStringLiteral("config"), QString::fromLatin1(key), QString::fromLatin1(value)},
                    QStringLiteral("repo"));
    // This reload has to succeed first, or there would be no earlier values for the failing one to
    // preserve.
    ASSERT_EQ(reload(true)->user()->name(), QStringLiteral("Ada"));

    // Created after the config commands and the good reload, which would fail too with a broken
    // global file. It is a named object so that it lasts until the end of the test.
    const UnparsableGlobalGitConfig brokenGlobal;
    ASSERT_TRUE(brokenGlobal.isBroken());
    const auto updated = reload(false);
    ASSERT_TRUE(updated->user());
    EXPECT_EQ(updated->user()->name(), QStringLiteral("Ada"));
    EXPECT_EQ(updated->user()->email(), QStringLiteral("ada@example.com"));
    ASSERT_TRUE(updated->gpgConfig());
    EXPECT_TRUE(updated->gpgConfig()->isSigningEnabled());
    ASSERT_TRUE(updated->gitFlowConfig());
    EXPECT_EQ(updated->gitFlowConfig()->developBranch(), QStringLiteral("develop"));
    // Failing to read the configuration says nothing about the folder, so the record stays valid,
    // in contrast to one whose folder has vanished.
    EXPECT_TRUE(updated->isValid());
}

TEST_F(RepositoryListTest, updatingTheRecordOfAVanishedFolderFailsAndMarksItInvalid)
{
    folders.makeRepository(QStringLiteral("repo"));
    const auto record = makeRecord(QStringLiteral("repo"));
    record->setValid(true);
    ASSERT_TRUE(mainContext().save(nullptr));
    // Removed after the save, so the record still claims to be valid when the reload starts.
    ASSERT_TRUE(QDir(folders.path(QStringLiteral("repo"))).removeRecursively());

    const auto operation =
        VLGitUpdateRepositoryOperation::operationWithManagedObjectContext(backgroundContext(), record);
    ErrorPtr error;
    EXPECT_FALSE(
        VLGitRepositoryQueueManager::sharedManager().repositoryQueueForRepository(record)->runOperation(
            operation, &error));
    ASSERT_TRUE(error);
    // The operation fails and still stores something: the cleared flag has to reach the record
    // although an error is returned.
    EXPECT_FALSE(mainRecord(record->objectID())->isValid());
}

// A repository inside another's working tree whose own Git directory went is gone, not the
// enclosing one that git would find from its folder.
TEST_F(RepositoryListTest, aRecordWhoseRepositoryWentFromInsideAnotherStaysInvalidAtItsOwnFolder)
{
    folders.makeRepository(QStringLiteral("outer"));
    const QString inner = folders.makeRepository(QStringLiteral("outer/inner"));
    // Gives the outer repository a recognisable description. If a reload picked up the enclosing
    // repository by mistake, this text would turn up on the inner record.
    QFile description(folders.path(QStringLiteral("outer/.git/description")));
    ASSERT_TRUE(description.open(QIODevice::WriteOnly | QIODevice::Truncate));
    description.write("The outer one\n");
    description.close();
    const auto record = makeRecord(QStringLiteral("outer/inner"));
    record->setValid(true);
    ASSERT_TRUE(mainContext().save(nullptr));
    // Remembered before the reloads, to show that they do not point the record at the outer
    // folder.
    const QUrl ownFolder = record->fileURL();
    // Only the Git directory goes; the folder itself stays, so git could still be started in it
    // and search upwards.
    ASSERT_TRUE(QDir(inner + QStringLiteral("/.git")).removeRecursively());

    // Once to find it gone, once more as the reload of a record known to be invalid.
    for (int round = 0; round < 2; ++round) {
        const auto operation =
            VLGitUpdateRepositoryOperation::operationWithManagedObjectContext(backgroundContext(), record);
        ErrorPtr error;
        EXPECT_FALSE(
            VLGitRepositoryQueueManager::sharedManager().repositoryQueueForRepository(record)->runOperation(
                operation, &error))
            << round;
        const auto updated = mainRecord(record->objectID());
        EXPECT_FALSE(updated->isValid()) << round;
        EXPECT_EQ(updated->fileURL(), ownFolder) << round;
        EXPECT_NE(updated->userDescription(), QStringLiteral("The outer one")) << round;
    }
}

// A reload asked for before the record was moved (a locate's, run after its undo) leaves the record
// at the folders it names now, missing, rather than moving it back.
TEST_F(RepositoryListTest, aReloadAskedForBeforeTheRecordMovedLeavesItWhereItIsNow)
{
    folders.makeRepository(QStringLiteral("located"));
    const auto record = makeRecord(QStringLiteral("located"));
    record->setValid(true);
    ASSERT_TRUE(mainContext().save(nullptr));
    // Built while the record still names "located", but run only after the record has been changed
    // and saved below.
    const auto reload =
        VLGitUpdateRepositoryOperation::operationWithManagedObjectContext(backgroundContext(), record);

    // Nothing is created at this path, while the repository in "located" still exists. A reload
    // that used the folders from its creation would therefore succeed and move the record back.
    const QString gone = folders.path(QStringLiteral("gone"));
    record->setWorkingTreeDirectoryURL(KDFileURL(gone));
    record->setGitDirectoryURL(KDFileURL(gone + QStringLiteral("/.git")));
    record->setValid(false);
    ASSERT_TRUE(mainContext().save(nullptr));
    ErrorPtr error;
    // Expected to succeed even though the new folder is missing, unlike the reload of a record
    // whose folder vanished while it was marked valid.
    EXPECT_TRUE(
        VLGitRepositoryQueueManager::sharedManager().repositoryQueueForRepository(record)->runOperation(
            reload, &error))
        << (error ? error->debugDescription().toStdString() : "");

    backgroundContext()->performAndWait([&] {
        const auto stored =
            VLGitRepository::repositoryWithID(record->objectID(), *backgroundContext(), nullptr);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->workingTreeDirectoryURL().toLocalFile().toStdString(), gone.toStdString());
        EXPECT_EQ(stored->gitDirectoryURL().toLocalFile().toStdString(),
                  (gone + QStringLiteral("/.git")).toStdString());
        EXPECT_FALSE(stored->isValid());
    });
}

TEST_F(RepositoryListTest, theUpdaterRepairsFoldersOnlyWhenTheyNoLongerMatch)
{
    const QString repo = folders.makeRepository(QStringLiteral("repo"));
    const auto record = makeRecord(QStringLiteral("repo"));
    // The updater runs inside the repository list's operations, on their worker.
    const GitRunner::MainThreadPermission gitOnThisThread;
    const ZODivRepository gitRepository = ZODivRepository::repositoryWithPath(repo);
    record->setValid(true);
    // The baseline: with matching folders and the valid flag set, there is nothing to repair.
    EXPECT_FALSE(VLGitRepositoryUpdater(record, gitRepository).needsUpdateRepository());

    // A Git directory that is a file never counts as up to date.
    QFile gitFile(folders.path(QStringLiteral("gitfile")));
    ASSERT_TRUE(gitFile.open(QIODevice::WriteOnly));
    gitFile.close();
    // Changes one of the record's folders and leaves the valid flag alone, so the mismatch alone
    // must call for an update.
    record->setGitDirectoryURL(QUrl::fromLocalFile(gitFile.fileName()));
    // The same updater is asked before and after the update, so its answer has to follow the
    // record's current state and not the one at construction.
    VLGitRepositoryUpdater updater(record, gitRepository);
    EXPECT_TRUE(updater.needsUpdateRepository());
    EXPECT_TRUE(updater.update(nullptr));
    EXPECT_EQ(record->gitDirectoryURL(),
              normalizedRepositoryURL(QUrl::fromLocalFile(repo + QStringLiteral("/.git"))));
    EXPECT_FALSE(updater.needsUpdateRepository());

    // The folders match again by now, so this shows that a cleared valid flag is reason enough for
    // an update.
    record->setValid(false);
    EXPECT_TRUE(VLGitRepositoryUpdater(record, gitRepository).needsUpdateRepository());
    // The test changed the record in the main context without saving it, so the unsaved changes
    // are dropped here.
    mainContext().rollback();
}

TEST_F(RepositoryListTest, ignoredPathsMarkTheRecordsInsideThemAndOnlyChangesAreRecorded)
{
    const auto inside = makeRecord(QStringLiteral("ignored/repo"));
    const auto itself = makeRecord(QStringLiteral("ignored"));
    // Shares its first letters with the ignored folder without lying inside it, so a bare
    // comparison of prefixes would mark it wrongly.
    const auto outside = makeRecord(QStringLiteral("ignoredness"));
    const auto wasIgnored = makeRecord(QStringLiteral("other"));
    // Lies outside the ignored path given below, so its flag has to be cleared: the list states
    // the full set of ignored paths and does not just add to it.
    wasIgnored->setIgnored(true);
    ASSERT_TRUE(mainContext().save(nullptr));

    // The path ends in a slash, but the record for the folder itself, made without one, has to
    // match as well.
    const auto operation = std::make_shared<VLGitUpdateIgnoredRepositoriesOperation>(
        backgroundContext(), QStringList{folders.path(QStringLiteral("ignored")) + QStringLiteral("/")});
    ASSERT_TRUE(run(operation));
    // Three flags change, two set and one cleared. "ignoredness" was not ignored before and is not
    // now, so it does not appear.
    EXPECT_EQ(operation->changeset()->updatedObjectIDs(),
              setOf({inside->objectID(), itself->objectID(), wasIgnored->objectID()}));
    EXPECT_TRUE(mainRecord(inside->objectID())->isIgnored());
    EXPECT_TRUE(mainRecord(itself->objectID())->isIgnored());
    EXPECT_FALSE(mainRecord(outside->objectID())->isIgnored());
    EXPECT_FALSE(mainRecord(wasIgnored->objectID())->isIgnored());
}

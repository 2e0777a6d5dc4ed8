/*
 * Checks how repository records are made from Git folders or bare file URLs, then updated,
 * fetched, described and deleted. Tests about what is on disk create folders through
 * TemporaryRepository, wrap the path in a ZODivRepository and build the record from it; others use
 * /srv paths as plain URLs. The properties checked throughout are the working tree URL, the Git
 * directory URL and the validity flag, with fileURL, bare and detached state expected to agree
 * with them. Tests that fetch by identifier or URL, or delete, save the context first.
 */
#include "StoreFixture.h"

#include "GitRunner.h"
#include "KDURLAdditions.h"
#include "TemporaryRepository.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"
#include "VLGitRepositorySettings.h"
#include "VLGitUser.h"
#include "ZODivRepository.h"

#include <QDir>

namespace {

// Provides a store, a place for Git folders and shortcuts for making and saving records.
class Records : public StoreFixture {
protected:
    // Velto makes and updates these records on an operation's worker; the test's thread stands in.
    const GitRunner::MainThreadPermission gitOnThisThread;

    void SetUp() override
    {
        StoreFixture::SetUp();
        ErrorPtr error;
        // The error pointer may be null even on failure, so it is tested before its description is
        // printed.
        ASSERT_TRUE(initializeStore(false, &error)) << (error ? error->debugDescription().toStdString() : "");
    }

    // Also accepts a folder without a repository, which gives a record marked invalid. The record
    // is left unsaved; tests that need it in the store call save().
    std::shared_ptr<VLGitRepository> recordForFolder(const QString& path)
    {
        return VLGitRepository::repositoryWithGitRepository(ZODivRepository::repositoryWithPath(path),
                                                            mainContext());
    }

    // A failed assertion here returns from this helper only; the calling test carries on.
    void save()
    {
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error)) << (error ? error->debugDescription().toStdString() : "");
    }

    TemporaryRepository folders;
};

// QUrl compares paths exactly, so "/srv/x.git/" and "/srv/x.git" differ. Expectations built with
// this helper therefore also check that trailing slashes were removed.
QUrl url(const QString& path)
{
    return QUrl::fromLocalFile(path);
}

} // namespace

TEST_F(Records, aRepositoryWithItsGitDirectoryInsideIsAttachedAndNamedAfterItsFolder)
{
    const QString path = folders.makeRepository(QStringLiteral("project"));
    const auto record = recordForFolder(path);
    EXPECT_TRUE(record->isValid());
    EXPECT_FALSE(record->isBare());
    // Detached here concerns where the Git directory lies, not HEAD: with .git directly inside the
    // working tree the two are attached.
    EXPECT_FALSE(record->isDetachedWorkingTree());
    EXPECT_EQ(record->name(), QStringLiteral("project"));
    EXPECT_EQ(record->workingTreeDirectoryURL(), url(path));
    EXPECT_EQ(record->gitDirectoryURL(), url(path + QStringLiteral("/.git")));
    EXPECT_EQ(record->fileURL(), url(path));
}

TEST_F(Records, aBareRepositoryIsFoundByItsGitDirectory)
{
    const QString path = folders.makeBareRepository(QStringLiteral("x.git"));
    const auto record = recordForFolder(path);
    EXPECT_TRUE(record->isBare());
    EXPECT_FALSE(record->isDetachedWorkingTree());
    // With no working tree, fileURL has to fall back to the Git directory, and the name loses its
    // .git ending.
    EXPECT_TRUE(record->workingTreeDirectoryURL().isEmpty());
    EXPECT_EQ(record->gitDirectoryURL(), url(path));
    EXPECT_EQ(record->fileURL(), url(path));
    EXPECT_EQ(record->name(), QStringLiteral("x"));
}

TEST_F(Records, aLinkedWorktreeHasADetachedWorkingTree)
{
    const QString main = folders.makeRepository(QStringLiteral("main"));
    // In a linked worktree .git is a file that points into the main repository, so the Git
    // directory lies outside the new folder. That makes its working tree detached, while the main
    // one, checked at the end, stays attached.
    folders.git({QStringLiteral("worktree"), QStringLiteral("add"), QStringLiteral("-q"),
                 folders.path(QStringLiteral("linked")), QStringLiteral("-b"), QStringLiteral("side")},
                QStringLiteral("main"));
    const auto record = recordForFolder(folders.path(QStringLiteral("linked")));
    EXPECT_TRUE(record->isValid());
    EXPECT_FALSE(record->isBare());
    EXPECT_TRUE(record->isDetachedWorkingTree());
    EXPECT_EQ(record->fileURL(), url(folders.path(QStringLiteral("linked"))));
    EXPECT_EQ(record->name(), QStringLiteral("linked"));
    EXPECT_FALSE(recordForFolder(main)->isDetachedWorkingTree());
}

// A plain folder still gets URLs, worked out from the path as for a normal repository: the folder
// itself and a .git inside it. Only the validity flag tells that nothing is there.
TEST_F(Records, aFolderWithoutRepositoryMakesAnInvalidRecordByTheFileURLRules)
{
    QDir(folders.root()).mkpath(QStringLiteral("plain"));
    const auto record = recordForFolder(folders.path(QStringLiteral("plain")));
    EXPECT_FALSE(record->isValid());
    EXPECT_FALSE(record->isBare());
    EXPECT_EQ(record->workingTreeDirectoryURL(), url(folders.path(QStringLiteral("plain"))));
    EXPECT_EQ(record->gitDirectoryURL(), url(folders.path(QStringLiteral("plain/.git"))));
}

// The path alone decides when nothing exists on disk: project.git is taken as a Git directory,
// while a.b gets /srv/a.b/.git. Another extension such as .b remains part of the name.
TEST_F(Records, aFileURLEndingInGitMakesABareRecordAndAnyOtherOneWithGitDirectoryInside)
{
    const auto bare =
        VLGitRepository::repositoryWithFileURL(url(QStringLiteral("/srv/project.git/")), mainContext());
    EXPECT_TRUE(bare->isBare());
    EXPECT_EQ(bare->gitDirectoryURL(), url(QStringLiteral("/srv/project.git")));
    EXPECT_EQ(bare->fileURL(), url(QStringLiteral("/srv/project.git")));

    const auto normal =
        VLGitRepository::repositoryWithFileURL(url(QStringLiteral("/srv/a.b")), mainContext());
    EXPECT_FALSE(normal->isBare());
    EXPECT_EQ(normal->workingTreeDirectoryURL(), url(QStringLiteral("/srv/a.b")));
    EXPECT_EQ(normal->gitDirectoryURL(), url(QStringLiteral("/srv/a.b/.git")));
    EXPECT_EQ(normal->name(), QStringLiteral("a.b"));

    // A real working tree whose folder ends in .git must win over the naming rule, so the disk has
    // to be consulted before the ending is.
    const QString workingTree = folders.makeRepository(QStringLiteral("tree.git"));
    const auto named = VLGitRepository::repositoryWithFileURL(url(workingTree), mainContext());
    EXPECT_FALSE(named->isBare()) << "a working tree in a folder ending in .git";
    EXPECT_EQ(named->gitDirectoryURL(), url(workingTree + QStringLiteral("/.git")));
}

// Needs no store, since the name is worked out from the URL alone. One .git ending is removed, not
// all: a.git.git becomes a.git. The root, a last component of "~" and an empty URL give an empty
// name.
TEST(RecordsNames, followTheLastPathComponentWithoutTheGitExtension)
{
    const struct {
        QUrl url;
        QString name;
    } cases[] = {
        {QUrl::fromLocalFile(QStringLiteral("/work/project.git")), QStringLiteral("project")},
        {QUrl::fromLocalFile(QStringLiteral("/work/project")), QStringLiteral("project")},
        {QUrl::fromLocalFile(QStringLiteral("/work/project/")), QStringLiteral("project")},
        {QUrl::fromLocalFile(QStringLiteral("/work/a.b")), QStringLiteral("a.b")},
        {QUrl::fromLocalFile(QStringLiteral("/work/a.git.git")), QStringLiteral("a.git")},
        {QUrl::fromLocalFile(QStringLiteral("/")), QString()},
        {QUrl::fromLocalFile(QStringLiteral("/home/~")), QString()},
        {QUrl(), QString()},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(VLGitRepository::repositoryNameForURL(testCase.url), testCase.name)
            << testCase.url.toString().toStdString();
}

TEST_F(Records, keepAGivenIdentifierAndOtherwiseGetAFreshOneWithUserAndSettings)
{
    const auto given = VLGitRepository::repositoryWithFileURL(url(QStringLiteral("/srv/x.git")),
                                                              QStringLiteral("ID-1"), mainContext());
    EXPECT_EQ(given->uuid(), QStringLiteral("ID-1"));
    const auto fresh = VLGitRepository::repositoryWithFileURL(url(QStringLiteral("/srv/y")), mainContext());
    // A UUID as text without braces: 32 hex digits and 4 hyphens.
    EXPECT_EQ(fresh->uuid().size(), 36);
    EXPECT_NE(fresh->uuid(), given->uuid());
    // Both ways of creating a record must attach a user and settings, whether or not the
    // identifier was given.
    for (const auto& record : {given, fresh}) {
        EXPECT_TRUE(record->user());
        EXPECT_TRUE(record->settings());
    }
    save();
    ErrorPtr error;
    // Compared by pointer: a fetch in the same context returns the object already there, not a
    // copy.
    EXPECT_EQ(VLGitRepository::fetchRepositoryWithUUID(QStringLiteral("ID-1"), mainContext(), &error), given);
    // Not finding a record is a normal outcome: null comes back and the error stays unset.
    EXPECT_FALSE(VLGitRepository::fetchRepositoryWithUUID(QStringLiteral("ID-2"), mainContext(), &error));
    EXPECT_FALSE(error);
}

TEST_F(Records, areFoundByAnySpellingOfTheirFolderBareOnesIncluded)
{
    const QString normalPath = folders.makeRepository(QStringLiteral("normal"));
    const QString barePath = folders.makeBareRepository(QStringLiteral("bare.git"));
    const auto normal = recordForFolder(normalPath);
    const auto bare = recordForFolder(barePath);
    save();

    // Each spelling must reduce to the stored path before comparison: root/bare.git/../normal
    // becomes root/normal, and doubled or trailing slashes and "/./" disappear. The bare record is
    // found by its Git directory, as it has no working tree.
    const struct {
        QString spelling;
        std::shared_ptr<VLGitRepository> record;
    } cases[] = {
        {normalPath, normal},
        {normalPath + QStringLiteral("/"), normal},
        {normalPath + QStringLiteral("/./"), normal},
        {folders.root() + QStringLiteral("/bare.git/../normal"), normal},
        {barePath, bare},
        {barePath + QStringLiteral("/"), bare},
        {barePath + QStringLiteral("//"), bare},
    };
    for (const auto& testCase : cases) {
        ErrorPtr error;
        EXPECT_EQ(VLGitRepository::fetchRepositoryWithFileURL(url(testCase.spelling), mainContext(), &error),
                  testCase.record)
            << testCase.spelling.toStdString();
        EXPECT_FALSE(error);
    }
    ErrorPtr error;
    EXPECT_FALSE(VLGitRepository::fetchRepositoryWithFileURL(url(folders.path(QStringLiteral("other"))),
                                                             mainContext(), &error));
    const auto fileURLs =
        VLGitRepository::fetchAllRepositoryFileURLsWithManagedObjectContext(mainContext(), &error);
    // Checked before use, because the result can be empty when the fetch fails.
    ASSERT_TRUE(fileURLs);
    // Compared as sets, so the test doesn't depend on the order of the fetched URLs.
    EXPECT_EQ(QSet<QUrl>(fileURLs->begin(), fileURLs->end()), (QSet<QUrl>{url(normalPath), url(barePath)}));
}

TEST_F(Records, fileURLFollowsTheWorkingTreeAndBareRequiresValidity)
{
    const auto record =
        VLGitRepository::bareRepositoryWithGitDirectoryURL(url(QStringLiteral("/srv/x.git")), mainContext());
    EXPECT_TRUE(record->isBare());
    // Giving a bare record a working tree changes three answers at once: fileURL moves to the
    // checkout, bare turns false, and the tree counts as detached because /srv/x.git lies outside
    // /srv/checkout.
    record->setWorkingTreeDirectoryURL(url(QStringLiteral("/srv/checkout/")));
    EXPECT_EQ(record->fileURL(), url(QStringLiteral("/srv/checkout")));
    EXPECT_FALSE(record->isBare());
    EXPECT_TRUE(record->isDetachedWorkingTree());
    // Clearing the working tree brings fileURL back to the Git directory.
    record->setWorkingTreeDirectoryURL(QUrl());
    EXPECT_EQ(record->fileURL(), url(QStringLiteral("/srv/x.git")));
    // The URLs still describe a bare repository here, but an invalid record must not claim to be
    // one.
    record->setValid(false);
    EXPECT_FALSE(record->isBare());
}

TEST_F(Records, anUpdateFromAnInvalidGitRepositoryOnlyClearsValid)
{
    const QString path = folders.makeRepository(QStringLiteral("gone"));
    const auto record = recordForFolder(path);
    // The record has to exist before the folder goes, so that there are earlier URLs for the
    // update to keep.
    QDir(path).removeRecursively();
    record->updateWithGitRepository(ZODivRepository::repositoryWithPath(path));
    EXPECT_FALSE(record->isValid());
    EXPECT_EQ(record->workingTreeDirectoryURL(), url(path));
    EXPECT_EQ(record->gitDirectoryURL(), url(path + QStringLiteral("/.git")));

    // Recreated at the same path, so the same record can become valid again with a later update.
    folders.makeRepository(QStringLiteral("gone"));
    record->updateWithGitRepository(ZODivRepository::repositoryWithPath(path));
    EXPECT_TRUE(record->isValid());
}

TEST_F(Records, aDescriptorCarriesTheRecordsIdentityFoldersAndGitObject)
{
    const QString path = folders.makeRepository(QStringLiteral("described"));
    const auto record = recordForFolder(path);
    save();
    // The descriptor holds the record's ID, which is used below for a lookup before and after the
    // record is deleted.
    const VLGitRepositoryDescriptor descriptor = record->repositoryDescriptor();
    EXPECT_EQ(descriptor.repositoryID(), record->objectID());
    EXPECT_EQ(descriptor.fileURL(), url(path));
    EXPECT_EQ(descriptor.gitDirectoryURL(), url(path + QStringLiteral("/.git")));
    EXPECT_EQ(descriptor.workingTreeDirectoryURL(), url(path));
    EXPECT_TRUE(descriptor.gitRepository().isValid());
    EXPECT_EQ(descriptor.gitRepository().workingTreeDirectoryPath(), path);

    ErrorPtr error;
    EXPECT_EQ(VLGitRepository::repositoryWithID(descriptor.repositoryID(), mainContext(), &error), record);
    mainContext().deleteObject(record);
    save();
    // Looking up the ID of a deleted record returns null and sets an error, unlike the fetch by
    // UUID, where a miss leaves the error unset.
    EXPECT_FALSE(VLGitRepository::repositoryWithID(descriptor.repositoryID(), mainContext(), &error));
    EXPECT_TRUE(error);
}

TEST_F(Records, deletingARepositoryTakesItsOwnRecordsAlong)
{
    const auto record =
        VLGitRepository::repositoryWithFileURL(url(QStringLiteral("/srv/owned")), mainContext());
    save();
    // The IDs are taken before the deletion, while the record's relations can still be followed.
    // Afterwards they are the means of asking whether the user and settings are gone as well.
    const ObjectID userID = record->user()->objectID();
    const ObjectID settingsID = record->settings()->objectID();
    mainContext().deleteObject(record);
    save();
    ErrorPtr error;
    EXPECT_FALSE(mainContext().existingObjectWithID(userID, &error));
    EXPECT_FALSE(mainContext().existingObjectWithID(settingsID, &error));
}

TEST_F(Records, describeThemselvesForReports)
{
    const auto record =
        VLGitRepository::bareRepositoryWithGitDirectoryURL(url(QStringLiteral("/srv/x.git")), mainContext());
    const QVariantMap dictionary = record->dictionaryRepresentation();
    // The whole key set is compared, so adding or removing a key in the representation requires a
    // change here.
    EXPECT_EQ(QSet<QString>(dictionary.keyBegin(), dictionary.keyEnd()),
              (QSet<QString>{"name", "path", "gitDirectoryPath", "workingTreeDirectoryPath", "bare", "valid",
                             "detachedWorkingTree"}));
    EXPECT_EQ(dictionary.value("bare").toBool(), true);
    EXPECT_EQ(dictionary.value("detachedWorkingTree").toBool(), false);
    EXPECT_TRUE(dictionary.value("path").toString().contains(QStringLiteral("/srv/x.git")));
}

TEST_F(Records, listTheirParentsNearestFirst)
{
    const auto top = VLGitRepository::repositoryWithFileURL(url(QStringLiteral("/srv/top")), mainContext());
    const auto middle =
        VLGitRepository::repositoryWithFileURL(url(QStringLiteral("/srv/top/middle")), mainContext());
    const auto leaf =
        VLGitRepository::repositoryWithFileURL(url(QStringLiteral("/srv/top/middle/leaf")), mainContext());
    // The parents are set explicitly; nothing here relies on the nesting of the paths. Walking up
    // from leaf gives middle and then top.
    middle->setParentRepository(top);
    leaf->setParentRepository(middle);
    EXPECT_EQ(leaf->allParentRepositories(), (QList<std::shared_ptr<VLGitRepository>>{middle, top}));
    EXPECT_TRUE(top->allParentRepositories().isEmpty());
    // Children are direct ones: leaf belongs to middle and is not listed under top.
    EXPECT_EQ(top->childRepositories(), (QList<std::shared_ptr<VLGitRepository>>{middle}));
}

TEST_F(Records, refuseSubmoduleNamesThatLeaveTheGitDirectory)
{
    const QString path = folders.makeRepository(QStringLiteral("super"));
    const auto record = recordForFolder(path);
    ErrorPtr error;
    EXPECT_EQ(record->fileURLForSubmoduleGitDirectoryWithName(QStringLiteral("lib"), &error),
              url(path + QStringLiteral("/.git/modules/lib")));
    // Names that would not stay below .git/modules. For instance modules/lib/../../x resolves to
    // .git/x, one level above modules, although the name starts harmlessly with "lib". "/etc" is
    // absolute, and the embedded null character would end the path early in C functions.
    for (const QString& name :
         {QStringLiteral("../outside"), QStringLiteral("lib/../../x"), QStringLiteral("/etc"),
          QStringLiteral("a") + QChar(0) + QStringLiteral("b")}) {
        // Declared per name, so an error left from an earlier name can't satisfy the check.
        ErrorPtr refused;
        EXPECT_TRUE(record->fileURLForSubmoduleGitDirectoryWithName(name, &refused).isEmpty())
            << name.toStdString();
        EXPECT_TRUE(refused) << name.toStdString();
    }
}

TEST_F(Records, theGitFlowRemoteFollowsTheConfigurationAndFallsBackToOrigin)
{
    const QString path = folders.makeRepository(QStringLiteral("flow"));
    const auto record = recordForFolder(path);
    std::shared_ptr<VLGitRemote> remotes[2];
    const char* names[] = {"origin", "upstream"};
    for (int i = 0; i < 2; ++i) {
        remotes[i] = mainContext().insert<VLGitRemote>();
        remotes[i]->setName(QString::fromLatin1(names[i]));
        record->addToMany(QStringLiteral("remotes"), remotes[i]);
    }
    // gitflow.origin hasn't been set by the test yet, so the remote called origin is expected.
    EXPECT_EQ(record->gitFlowRemote(), remotes[0]);
    // Written after the record was made and without updating it, so gitFlowRemote() must read the
    // configuration when called instead of keeping an earlier answer.
    folders.git({QStringLiteral("config"), QStringLiteral("gitflow.origin"), QStringLiteral("upstream")},
                QStringLiteral("flow"));
    EXPECT_EQ(record->gitFlowRemote(), remotes[1]);
    // Replaces the previous value with one that matches no remote; the result must fall back to
    // origin and not be null.
    folders.git({QStringLiteral("config"), QStringLiteral("gitflow.origin"), QStringLiteral("missing")},
                QStringLiteral("flow"));
    EXPECT_EQ(record->gitFlowRemote(), remotes[0]);
}

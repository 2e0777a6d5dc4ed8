/*
 * Tests changesets and file entries against a repository record in a real model store. SetUp opens
 * the store, makes a repository folder on disk and saves a record for it; the tests then build
 * changesets from the record or its ID and file entries from its descriptor. The record belongs to
 * the main context, so the store must be open before any of this.
 */
#include "StoreFixture.h"

#include "TemporaryRepository.h"
#include "VLGitChangeset.h"
#include "VLGitFileEntry.h"
#include "VLGitHelpers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"

namespace {

class Changesets : public StoreFixture {
protected:
    void SetUp() override
    {
        // The base class must choose the temporary store folder first, then the store is opened,
        // and only then is there a main context to create the record in.
        StoreFixture::SetUp();
        ASSERT_TRUE(initializeStore());
        repository = VLGitRepository::repositoryWithFileURL(
            QUrl::fromLocalFile(folders.makeRepository("project")), mainContext());
        ASSERT_TRUE(mainContext().save(nullptr));
    }

    VLGitChangesetEntry entry(const std::shared_ptr<VLGitChangeset>& changeset, const QString& path,
                              unsigned added, unsigned deleted)
    {
        // An entry is tied to its changeset when it is constructed, before setEntries puts it in
        // the list; the totals test checks that link afterwards.
        VLGitChangesetEntry result(changeset);
        result.filePath = path;
        result.linesAdded = added;
        result.linesDeleted = deleted;
        return result;
    }

    TemporaryRepository folders;
    std::shared_ptr<VLGitRepository> repository;
};

} // namespace

TEST_F(Changesets, totalsOfEmptyAndFilledChangesets)
{
    const auto changeset = VLGitChangeset::changesetWithRepository(*repository);
    EXPECT_EQ(changeset->totalFilesChanged(), 0u);
    EXPECT_EQ(changeset->totalLinesChanged(), 0u);

    changeset->setEntries({entry(changeset, "a", 3, 1), entry(changeset, "b", 0, 5)});
    EXPECT_EQ(changeset->totalFilesChanged(), 2u);
    EXPECT_EQ(changeset->totalLinesAdded(), 3u);
    EXPECT_EQ(changeset->totalLinesDeleted(), 6u);
    EXPECT_EQ(changeset->totalLinesChanged(), 9u);
    EXPECT_EQ(changeset->entries().first().changeset(), changeset);
}

TEST_F(Changesets, entryForFilePathFindsTheFirstInAnyUnicodeForm)
{
    const auto changeset = VLGitChangeset::changesetWithRepositoryID(repository->objectID());
    // Both strings show the same name, but one holds a single é and the other an e followed by a
    // combining accent. Compared character by character they differ, so the lookup has to bring
    // them to a common form.
    const QString composed = QStringLiteral("caf\u00e9.txt");
    const QString decomposed = QStringLiteral("cafe\u0301.txt");
    changeset->setEntries(
        {entry(changeset, "x", 1, 0), entry(changeset, composed, 2, 0), entry(changeset, composed, 3, 0)});
    ASSERT_TRUE(changeset->entryForFilePath(decomposed));
    // Two entries have this path, with 2 and 3 added lines; the answer 2 shows that the first one
    // wins.
    EXPECT_EQ(changeset->entryForFilePath(decomposed)->linesAdded, 2u);
    EXPECT_FALSE(changeset->entryForFilePath("y"));
}

TEST_F(Changesets, repositoryIsLookedUpByIDAndGoneWithTheRecord)
{
    const auto changeset = VLGitChangeset::changesetWithRepositoryID(repository->objectID());
    EXPECT_EQ(changeset->repository(), repository);
    // The ID is copied out before the record is deleted, as the last check still needs it.
    const ObjectID id = repository->objectID();
    mainContext().deleteObject(repository);
    ASSERT_TRUE(mainContext().save(nullptr));
    // Drops the fixture's own handle, so that the lookup below is not made while this test still
    // holds the deleted object.
    repository.reset();
    EXPECT_FALSE(VLGitChangeset::changesetWithRepositoryID(id)->repository());
}

TEST_F(Changesets, fileEntryModeTestsAreExact)
{
    const VLGitRepositoryDescriptor descriptor = repository->repositoryDescriptor();
    struct Case {
        unsigned mode;
        int type; // index of the one test that holds, -1 for none
    };
    // The tests compare whole values, not permission bits: 0100775 counts as executable, but
    // 0100755 matches none of the six. For that row the type is -1, which no index equals, so each
    // test must be false.
    const Case cases[] = {
        {0, 0}, {0100644, 1}, {0100775, 2}, {0120000, 3}, {0160000, 4}, {0040000, 5}, {0100755, -1},
    };
    for (const Case& c : cases) {
        const VLGitFileEntry file(descriptor, "dir/tool.sh", std::nullopt, VLGitFileMode(c.mode));
        const bool tests[] = {file.isNoFileType(),         file.isRegularFileType(),
                              file.isExecutableFileType(), file.isSymbolicLinkFileType(),
                              file.isSubmoduleFileType(),  file.isDirectoryFileType()};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(tests[i], i == c.type) << c.mode << " test " << i;
    }

    // Git's 0100755 passes the executable test only after this conversion. A raw mode from Git
    // must therefore not be cast directly into a file entry.
    const VLGitFileEntry fromGit(descriptor, "dir/tool.sh", QString("abc"),
                                 VLGitHelpers::fileModeFromGitFileMode(0100755));
    EXPECT_TRUE(fromGit.isExecutableFileType());
    EXPECT_EQ(fromGit.fileName(), QStringLiteral("tool.sh"));
    // The last part that is not empty.
    const std::pair<QString, QString> names[] = {
        {"top", "top"}, {"a/b/c.txt", "c.txt"}, {"dir/", "dir"}, {"a//b//", "b"}, {"/", ""}};
    // Trailing and doubled slashes are skipped: "a//b//" gives "b", and "/" has no part left and
    // gives an empty name.
    for (const auto& [path, name] : names)
        EXPECT_EQ(VLGitFileEntry(descriptor, path, std::nullopt, VLGitFileMode::RegularFile).fileName(), name)
            << path.toStdString();
    EXPECT_EQ(fromGit.absoluteFileURL(),
              QUrl::fromLocalFile(repository->fileURL().toLocalFile() + QStringLiteral("/dir/tool.sh")));
}

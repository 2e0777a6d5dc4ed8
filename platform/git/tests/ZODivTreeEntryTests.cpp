/*
 * Lists the trees of real repositories through ZODivTreeEntry and compares the entries with what
 * git itself says, then feeds hand-written listings to the parser. allTreeEntriesForRevision
 * covers the path from a revision to a list, and treeEntriesFromListOutput covers the parsing
 * alone. A failure is an empty result with the reason in the error argument, which may be null
 * when the caller does not want it. pathsOf is used to compare whole listings, order included, and
 * entryAt to pick out one entry.
 */
#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivError.h"
#include "ZODivRepository.h"
#include "ZODivTreeEntry.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList pathsOf(const QList<ZODivTreeEntry>& entries)
{
    QStringList paths;
    for (const ZODivTreeEntry& entry : entries)
        paths.append(entry.filePath);
    return paths;
}

// The pointer leads into the given list, so that list must outlive it and stay unchanged; the
// tests keep their results in named variables for this reason. A path that is not listed gives
// null.
const ZODivTreeEntry* entryAt(const QList<ZODivTreeEntry>& entries, const QString& path)
{
    for (const ZODivTreeEntry& entry : entries) {
        if (entry.filePath == path)
            return &entry;
    }
    return nullptr;
}

} // namespace

TEST(ZODivTreeEntry, listsTheWholeTreeWithModesAndTypes)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // The name has a space, non-ASCII letters and a tab. Git quotes such names in its ordinary
    // output, and a tab also separates an entry's hash from its path, so this checks that the path
    // comes back exactly.
    temp.writeFile("repo/dir with space/ünï\tcode.txt", "hello");
    temp.writeFile("repo/run.sh", "#!/bin/sh\n");
    // Git records the owner's execute permission as the file's mode, which is what makes run.sh an
    // executable entry.
    QFile::setPermissions(temp.path("repo/run.sh"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::link("run.sh", temp.path("repo/link"));
    temp.commitAll("repo", "files");
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(repo);

    ErrorPtr error;
    const auto all = ZODivTreeEntry::allTreeEntriesForRevision("HEAD", std::nullopt, repository,
                                                               ZODivTreeEntryOptionRecursive, &error);
    // The message dereferences error, which is fine here because gtest evaluates it only when the
    // assertion fails.
    ASSERT_TRUE(all) << qPrintable(error->debugDescription());
    const ZODivTreeEntry* folder = entryAt(*all, "dir with space");
    const ZODivTreeEntry* file = entryAt(*all, "dir with space/ünï\tcode.txt");
    const ZODivTreeEntry* script = entryAt(*all, "run.sh");
    const ZODivTreeEntry* link = entryAt(*all, "link");
    ASSERT_TRUE(folder && file && script && link) << qPrintable(pathsOf(*all).join(" | "));
    EXPECT_EQ(folder->objectType, ZODivObjectType::Tree);
    EXPECT_EQ(folder->fileMode, ZODivFileMode::Directory);
    EXPECT_EQ(file->objectType, ZODivObjectType::Blob);
    EXPECT_EQ(file->fileMode, ZODivFileMode::RegularFile);
    EXPECT_EQ(
        file->objectHash,
        QString::fromUtf8(temp.git({"rev-parse", "HEAD:dir with space/ünï\tcode.txt"}, "repo").trimmed()));
    EXPECT_EQ(script->fileMode, ZODivFileMode::ExecutableFile);
    EXPECT_EQ(link->fileMode, ZODivFileMode::SymbolicLink);

    const auto top = ZODivTreeEntry::allTreeEntriesForRevision("HEAD", std::nullopt, repository, 0, &error);
    ASSERT_TRUE(top);
    EXPECT_FALSE(entryAt(*top, "dir with space/ünï\tcode.txt")) << "only the top level without the option";
    EXPECT_TRUE(entryAt(*top, "dir with space"));

    // The folder itself is listed ahead of its contents, and paths stay relative to the
    // repository's root, not to the folder asked for.
    const auto inFolder = ZODivTreeEntry::allTreeEntriesForRevision(
        "HEAD", QStringLiteral("dir with space"), repository, ZODivTreeEntryOptionRecursive, &error);
    ASSERT_TRUE(inFolder);
    EXPECT_EQ(pathsOf(*inFolder), (QStringList{"dir with space", "dir with space/ünï\tcode.txt"}));
}

TEST(ZODivTreeEntry, listsOnlyFilesAndSubmodulesWhenAsked)
{
    TemporaryRepository temp;
    temp.makeRepository("inner");
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/dir with space/ünï\tcode.txt", "hello");
    temp.writeFile("repo/-lead", "x");
    // Git by default refuses to clone a submodule from a local path, so the file protocol is
    // allowed for this one command.
    temp.git({"-c", "protocol.file.allow=always", "submodule", "add", "--quiet", temp.path("inner"), "sub"},
             "repo");
    temp.commitAll("repo", "files");
    const auto files = ZODivTreeEntry::allTreeEntriesForRevision(
        "HEAD", std::nullopt, ZODivRepository::repositoryWithPath(repo),
        ZODivTreeEntryOptionRecursive | ZODivTreeEntryOptionFilesOnly, nullptr);
    ASSERT_TRUE(files);
    // Git sorts these names by byte value: '-' comes before '.', then 'R', 'd' and 's'. README.md
    // is there from makeRepository.
    EXPECT_EQ(pathsOf(*files),
              (QStringList{"-lead", ".gitmodules", "README.md", "dir with space/ünï\tcode.txt", "sub"}))
        << "no folder entries";
    const ZODivTreeEntry* file = entryAt(*files, "dir with space/ünï\tcode.txt");
    const ZODivTreeEntry* sub = entryAt(*files, "sub");
    ASSERT_TRUE(file && sub);
    EXPECT_EQ(file->objectType, ZODivObjectType::Blob);
    EXPECT_EQ(file->fileMode, ZODivFileMode::RegularFile);
    EXPECT_EQ(
        file->objectHash,
        QString::fromUtf8(temp.git({"rev-parse", "HEAD:dir with space/ünï\tcode.txt"}, "repo").trimmed()));
    EXPECT_EQ(sub->objectType, ZODivObjectType::Commit);
}

// A clone made without file contents lists its tree without fetching a file (a size would be read
// from each), whichever setting makes its remote the one git fetches from, with its server there
// or gone.
TEST(ZODivTreeEntry, listsAPartialCloneAndFetchesNothing)
{
    const struct {
        const char* name;
        bool byExtension; // as older git wrote a partial clone's settings
        bool serverGone;
    } cases[] = {
        {"as cloned, server there", false, false},
        {"as cloned, server gone", false, true},
        {"extensions.partialClone, server gone", true, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        TemporaryRepository temp;
        temp.makeRepository("source");
        // Without this setting the serving side does not honour the filter, and the clone would
        // receive the file contents after all.
        temp.git({"config", "uploadpack.allowFilter", "true"}, "source");
        temp.writeFile("source/dir/file.txt", "hello");
        temp.commitAll("source", "files");
        // Not checked out, so that no file's contents are there.
        temp.git({"clone", "-q", "--no-checkout", "--filter=blob:none", "file://" + temp.path("source"),
                  temp.path("repo")});
        if (testCase.byExtension) {
            temp.git({"config", "--unset", "remote.origin.promisor"}, "repo");
            temp.git({"config", "extensions.partialClone", "origin"}, "repo");
        }
        // With no server at that address, a listing that needed a missing file could not get it
        // and would fail.
        if (testCase.serverGone)
            temp.git({"remote", "set-url", "origin", "file://" + temp.path("gone")}, "repo");
        // While the server is there, git would quietly fetch a missing object and the listing
        // would still succeed. Comparing the object counts before and after reveals that.
        const QByteArray objects = temp.git({"count-objects", "-v"}, "repo");

        ErrorPtr error;
        const auto all = ZODivTreeEntry::allTreeEntriesForRevision(
            "HEAD", std::nullopt, ZODivRepository::repositoryWithPath(temp.path("repo")),
            ZODivTreeEntryOptionRecursive, &error);
        ASSERT_TRUE(all) << qPrintable(error->debugDescription());
        EXPECT_EQ(pathsOf(*all), (QStringList{"README.md", "dir", "dir/file.txt"}));
        const ZODivTreeEntry* file = entryAt(*all, "dir/file.txt");
        ASSERT_TRUE(file);
        EXPECT_EQ(file->objectType, ZODivObjectType::Blob);
        EXPECT_EQ(temp.git({"count-objects", "-v"}, "repo"), objects) << "nothing fetched";
    }
}

TEST(ZODivTreeEntry, listsASubmoduleAsACommitEntry)
{
    TemporaryRepository temp;
    temp.makeRepository("inner");
    const QString repo = temp.makeRepository();
    temp.git({"-c", "protocol.file.allow=always", "submodule", "add", "--quiet", temp.path("inner"), "sub"},
             "repo");
    temp.commitAll("repo", "submodule");
    const auto entries = ZODivTreeEntry::allTreeEntriesForRevision("HEAD", std::nullopt,
                                                                   ZODivRepository::repositoryWithPath(repo),
                                                                   ZODivTreeEntryOptionRecursive, nullptr);
    ASSERT_TRUE(entries);
    const ZODivTreeEntry* sub = entryAt(*entries, "sub");
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->objectType, ZODivObjectType::Commit);
    EXPECT_EQ(sub->fileMode, ZODivFileMode::Submodule);
}

TEST(ZODivTreeEntry, failsForAnUnknownRevisionOrRepository)
{
    TemporaryRepository temp;
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(temp.makeRepository());
    ErrorPtr error;
    // If this were read as an option instead of a revision, a file could appear at the path it
    // names; the test checks for that as well as for the error code.
    const QString optionLike = QStringLiteral("--output=") + temp.path("written");
    EXPECT_FALSE(ZODivTreeEntry::allTreeEntriesForRevision(optionLike, std::nullopt, repository, 0, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision)));
    EXPECT_FALSE(QFile::exists(temp.path("written")));

    // Cleared so that the checks below see the second call's error and not the one left by the
    // first.
    error.reset();
    EXPECT_FALSE(ZODivTreeEntry::allTreeEntriesForRevision(
        "HEAD", std::nullopt, ZODivRepository::repositoryWithPath(temp.path("nothing")), 0, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidRepository)));
}

TEST(ZODivTreeEntry, refusesMalformedListOutput)
{
    // A record is mode, type and hash, separated by spaces, then a tab and the path; each case
    // breaks one of these parts. In the last one a good record comes before a bad one, and the
    // whole listing must be refused, not cut short. The NUL is added as a character because a
    // string literal converted to QByteArray ends at its first NUL.
    const QByteArray cases[] = {
        "100644 blob abc no tab",
        "100644 thing abc\tpath",
        "100644 blob abc 12\ta size, which is never asked for",
        "100644 blob\tno hash",
        "100644 blob abc\t",
        QByteArray("100644 blob abc\tgood") + '\0' + "100644 blob abc",
    };
    for (const QByteArray& output : cases) {
        ErrorPtr error;
        EXPECT_FALSE(ZODivTreeEntry::treeEntriesFromListOutput(output, &error)) << output.constData();
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::OutputParse)));
    }
    // Empty output is a valid listing with no entries, as for an empty tree, so it must not be
    // taken for a failure.
    EXPECT_EQ(ZODivTreeEntry::treeEntriesFromListOutput({}, nullptr)->size(), 0);
    // A path keeps its spaces, tabs and newlines.
    const QByteArray output =
        QByteArray("100755 blob 1a2b\t a\tb\nc ") + '\0' + "040000 tree 3c4d\tdir" + '\0';
    const auto entries = ZODivTreeEntry::treeEntriesFromListOutput(output, nullptr);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2);
    EXPECT_EQ(entries->at(0).filePath, QStringLiteral(" a\tb\nc "));
    EXPECT_EQ(entries->at(0).fileMode, ZODivFileMode::ExecutableFile);
    EXPECT_EQ(entries->at(0).objectHash, QStringLiteral("1a2b"));
    EXPECT_EQ(entries->at(1).objectType, ZODivObjectType::Tree);
}

// Git writes a large listing in many pieces, which are read as they come: an entry cut between two
// of them is read whole, and the entries come in git's order.
TEST(ZODivTreeEntry, readsAListingLongerThanOneReadOfTheOutput)
{
    TemporaryRepository temp;
    // Fast-import builds a single commit from this stream without writing 3000 files to disk. Each
    // file holds one byte, since only the names matter to the length of the listing.
    QByteArray stream = "commit refs/heads/main\ncommitter T <t@example.com> 1700000000 +0000\ndata 1\nx\n";
    for (int file = 0; file < 3000; ++file)
        stream += "M 100644 inline folder" + QByteArray::number(file % 13) +
                  "/a rather long file name number " + QByteArray::number(file) + ".txt\ndata 1\nx\n";
    const QString repo = temp.makeRepositoryFromFastImport(stream + '\n');
    // The expected order is taken from git, not from the loop above: by byte value folder10 sorts
    // before folder2.
    const QByteArray listing = temp.git({"ls-tree", "-r", "-z", "main"}, "repo");
    // Guards the test's own premise. An entry takes about 100 bytes, so 3000 of them give some
    // 300,000, well over the 196,608 required here.
    ASSERT_GT(listing.size(), 3 * 64 * 1024);
    QStringList expected;
    // The listing ends with a NUL, so the split leaves an empty last piece that has to be skipped.
    // The path starts after the first tab.
    for (const QByteArray& line : listing.split('\0'))
        if (!line.isEmpty())
            expected.append(QString::fromUtf8(line.sliced(line.indexOf('\t') + 1)));

    ErrorPtr error;
    const auto files = ZODivTreeEntry::allTreeEntriesForRevision(
        "main", std::nullopt, ZODivRepository::repositoryWithPath(repo),
        ZODivTreeEntryOptionRecursive | ZODivTreeEntryOptionFilesOnly, &error);
    ASSERT_TRUE(files) << qPrintable(error->debugDescription());
    EXPECT_EQ(pathsOf(*files), expected);
}

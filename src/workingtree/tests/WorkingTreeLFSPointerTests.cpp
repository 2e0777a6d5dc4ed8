/*
 * Tests Git LFS pointers from parsing to checkout, using a repository whose one tracked binary
 * holds "hello". The committed blob is parsed as a pointer, and the manager turns it back into
 * content, in memory or as a file. The reverse direction, from a file to its pointer, must give
 * the same entries. The last test puts pointer text in place of the file and lets the checkout
 * action replace it.
 */
#include "WorkingTreeFixture.h"

#include "VLGitLFSCheckoutAction.h"
#include "VLGitLFSManager.h"
#include "VLGitLFSPointer.h"
#include "ZODivLFSPointer.h"

#include <QFile>

namespace {

class LFSPointerTest : public WorkingTreeFixture {
protected:
    void SetUp() override
    {
        WorkingTreeFixture::SetUp();
        makeRepository();
        // `--local` puts the filter settings into this repository's configuration and leaves the
        // user's own alone.
        git({"lfs", "install", "--local"});
        // Tracking must come before the add: the attribute makes git run the LFS filter, which
        // commits a pointer in place of the bytes of art.bin.
        git({"lfs", "track", "*.bin"});
        write("art.bin", "hello");
        git({"add", "--", ".gitattributes", "art.bin"});
        git({"commit", "-q", "-m", "art"});
        lfs = VLGitLFSManager::managerWithRepository(record);
    }

    QByteArray contents(const QString& path) const
    {
        QFile file(path);
        // The marker keeps a file that cannot be opened apart from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }

    std::shared_ptr<VLGitLFSManager> lfs;
};

} // namespace

// The parser has to be strict as well as correct. Among the refused inputs is the valid blob with
// 2000 more bytes behind it, so a good beginning is not enough.
TEST_F(LFSPointerTest, aCommittedBlobIsAPointerWhoseContentComesBack)
{
    // `cat-file blob` prints the stored object without running the checkout filter, so this is the
    // pointer text and not "hello".
    const QByteArray blob = git({"cat-file", "blob", "HEAD:art.bin"});
    const std::optional<VLGitLFSPointer> pointer = VLGitLFSPointer::pointerWithData(blob);
    ASSERT_TRUE(pointer) << blob.constData();
    // The size is that of the content, the five bytes of "hello", and it is kept as text.
    EXPECT_EQ(pointer->size(), "5");
    EXPECT_EQ(pointer->objectID(), "sha256:2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824");
    EXPECT_EQ(pointer->version(), "https://git-lfs.github.com/spec/v1");
    // Byte-for-byte equality matters, since a pointer written with any difference would be another
    // git object.
    EXPECT_EQ(pointer->stringRepresentation().toUtf8(), blob);
    const VLGitLFSPointer back = VLGitLFSPointer::pointerWithGitLFSPointer(pointer->gitLFSPointer());
    EXPECT_EQ(back.allEntries(), pointer->allEntries());
    EXPECT_EQ(back.stringRepresentation(), pointer->stringRepresentation());

    // Content is not a pointer, nor is a pointer text that lacks a key or has its lines out of order.
    for (const QByteArray& data :
         {QByteArray("hello"), QByteArray(),
          QByteArray("version https://git-lfs.github.com/spec/v1\noid "
                     "sha256:2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e"
                     "73043362938b9824\n"),
          QByteArray("oid sha256:2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824\nversion "
                     "https://git-lfs.github.com/spec/v1\nsize 5\n"),
          blob + QByteArray(2000, 'x')})
        EXPECT_FALSE(VLGitLFSPointer::pointerWithData(data)) << data.left(60).constData();

    std::optional<QByteArray> content;
    lfs->createFileDataFromPointer(*pointer, [&content](const QByteArray& data, const ErrorPtr& error) {
        EXPECT_FALSE(error);
        // Hands the data to the main queue, where the polling thread can read it without a race.
        MainQueue::async([&content, data] { content = data; });
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return content.has_value(); }));
    EXPECT_EQ(*content, "hello");

    // The outer optional says whether the handler has run, the inner one whether it was given a
    // pointer.
    std::optional<std::optional<VLGitLFSPointer>> made;
    lfs->createPointerFromFileAtPath(
        folders.path("repo/art.bin"),
        [&made](const std::optional<VLGitLFSPointer>& pointer, const ErrorPtr& error) {
            EXPECT_FALSE(error);
            MainQueue::async([&made, pointer] { made = pointer; });
        });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return made.has_value(); }));
    ASSERT_TRUE(*made);
    EXPECT_EQ((*made)->allEntries(), pointer->allEntries());
}

TEST_F(LFSPointerTest, aFileFromAPointerReplacesTheOutputOnlyWhenItsContentCameWhole)
{
    const std::optional<VLGitLFSPointer> pointer =
        VLGitLFSPointer::pointerWithData(git({"cat-file", "blob", "HEAD:art.bin"}));
    ASSERT_TRUE(pointer);
    // Outside the repository and already holding "kept", so a failed attempt that touched the file
    // would show.
    const QString output = folders.path("out.bin");
    folders.writeFile(QStringLiteral("out.bin"), "kept");

    // An object the store does not have (and no remote to fetch it from) fails and leaves the file.
    QMap<QString, QString> entries = pointer->allEntries();
    // Inserting under an existing key replaces its value: version and size stay valid, and the
    // object ID alone names content that is not there.
    entries.insert(QStringLiteral("oid"),
                   QStringLiteral("sha256:0000000000000000000000000000000000000000000000000000000000000001"));
    const VLGitLFSPointer missing(entries,
                                  QStringLiteral("version https://git-lfs.github.com/spec/v1\n"
                                                 "oid sha256:00000000000000000000000000000000000000000"
                                                 "00000000000000000000001\nsize 5\n"));
    EXPECT_TRUE(
        waitFor([&](auto handler) { lfs->createFileFromPointer(missing, output, std::move(handler)); }));
    EXPECT_EQ(contents(output), "kept");

    // The same call with the real pointer replaces the old contents, so the failure above was due
    // to the missing object.
    EXPECT_FALSE(
        waitFor([&](auto handler) { lfs->createFileFromPointer(*pointer, output, std::move(handler)); }));
    EXPECT_EQ(contents(output), "hello");
}

TEST_F(LFSPointerTest, theCheckoutActionPutsTheContentWhereAPointerStoodAndTheListingFollows)
{
    // Overwrites the content with the committed pointer text, the state of a file whose content
    // has not been checked out.
    write("art.bin", git({"cat-file", "blob", "HEAD:art.bin"}));
    const auto listing = [&] {
        // The flag is set after the rows are filled in, and the atomic makes those writes visible
        // to the main thread once it reads true.
        std::atomic<bool> done = false;
        QStringList rows;
        lfs->allTrackedFiles([&](const QList<ZODivLFSTrackedFile>& files, const ErrorPtr& error) {
            EXPECT_FALSE(error);
            for (const ZODivLFSTrackedFile& file : files)
                rows.append(file.filePath + (file.isCheckedOut ? " content" : " pointer"));
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        return rows;
    };
    EXPECT_EQ(listing(), QStringList{"art.bin pointer"});

    const auto action = std::make_shared<VLGitLFSCheckoutAction>(record);
    std::optional<ErrorPtr> result;
    action->performActionWithCompletionHandler([&result](const ErrorPtr& error) { result = error; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_EQ(contents(folders.path("repo/art.bin")), "hello");
    EXPECT_EQ(listing(), QStringList{"art.bin content"});
}

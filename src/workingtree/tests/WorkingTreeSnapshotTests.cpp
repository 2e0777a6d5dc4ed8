/*
 * Takes snapshots of the index and of files, disturbs the repository and checks what a restore
 * puts back. A full snapshot covers both the index and the listed files; an index snapshot leaves
 * the files alone. Two tests make the restore fail, through a held index lock and through a
 * deleted blob, and expect the index to be as it was before the attempt. The last test goes
 * through the record's shortcuts and includes the conflict stages of a merge.
 */
#include "WorkingTreeFixture.h"

#include "VLGitErrors.h"
#include "VLGitWorkingTreeSnapshot.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace {

// A file that can't be opened yields a marker, so it can't pass for an empty file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

} // namespace

TEST_F(WorkingTreeFixture, aSnapshotPutsBackIndexBytesModesAndLinks)
{
    makeRepository();
    // The length of 16 takes in the literal's 15 bytes and its closing zero, so the file also ends
    // with a zero byte.
    const QByteArray binary("line\r\nwith\0nul\xff", 16);
    write("plain.txt", "plain\n");
    write("binary.dat", binary);
    write("tool.sh", "#!/bin/sh\n");
    QFile::setPermissions(folders.path("repo/tool.sh"),
                          QFile::permissions(folders.path("repo/tool.sh")) | QFile::ExeOwner);
    QFile::link("plain.txt", folders.path("repo/link"));
    folders.commitAll("repo", "files");
    // plain.txt now has three versions: "plain" committed, "staged" in the index and "unstaged" in
    // the file. A restore that mixed up the index and the file would show in the checks below.
    write("plain.txt", "staged\n");
    git({"add", "plain.txt"});
    write("plain.txt", "unstaged\n");
    // Lists mode, blob hash and stage number of every index entry, so equal output means an equal
    // index in all of these.
    const QByteArray index = git({"ls-files", "-s"});

    const auto descriptor = std::make_shared<const VLGitRepositoryDescriptor>(record->repositoryDescriptor());
    // The entries are built from paths without loading a status. later.txt does not exist yet: the
    // snapshot has to remember that, so that the restore removes the file made afterwards.
    QList<VLGitWorkingTreeEntry> entries;
    for (const char* path : {"plain.txt", "binary.dat", "tool.sh", "link", "later.txt"})
        entries.append(VLGitWorkingTreeEntry(descriptor, path));
    ErrorPtr error;
    const std::optional<VLGitWorkingTreeSnapshot> snapshot = manager->snapshotForEntries(entries, &error);
    ASSERT_TRUE(snapshot) << qPrintable(error->debugDescription());
    const std::optional<VLGitWorkingTreeSnapshot> indexSnapshot =
        manager->indexSnapshotForEntries(entries, &error);
    ASSERT_TRUE(indexSnapshot);

    // Changes each thing the snapshot holds: text, bytes, the executable bit, the link's target
    // and the absent file. The add then carries all of it into the index.
    write("plain.txt", "overwritten\n");
    write("binary.dat", "text now");
    QFile::setPermissions(folders.path("repo/tool.sh"), QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(folders.path("repo/link"));
    QFile::link("binary.dat", folders.path("repo/link"));
    write("later.txt", "made after the snapshot\n");
    git({"add", "-A"});

    // Taking another index snapshot in between must not spoil the first one, which is restored
    // next.
    ASSERT_TRUE(manager->indexSnapshotForEntries(entries, &error));
    ASSERT_TRUE(manager->restoreSnapshot(*indexSnapshot, false, &error));
    EXPECT_EQ(git({"ls-files", "-s"}), index);
    EXPECT_EQ(contents(folders.path("repo/plain.txt")), "overwritten\n")
        << "an index snapshot leaves the files";

    ASSERT_TRUE(manager->restoreSnapshot(*snapshot, false, &error)) << qPrintable(error->debugDescription());
    EXPECT_EQ(git({"ls-files", "-s"}), index);
    EXPECT_EQ(contents(folders.path("repo/plain.txt")), "unstaged\n");
    EXPECT_EQ(contents(folders.path("repo/binary.dat")), binary);
    EXPECT_TRUE(QFileInfo(folders.path("repo/tool.sh")).isExecutable());
    // The link is stored with a relative target; symLinkTarget() returns it as an absolute path.
    EXPECT_EQ(QFileInfo(folders.path("repo/link")).symLinkTarget(), folders.path("repo/plain.txt"));
    EXPECT_FALSE(QFile::exists(folders.path("repo/later.txt")));
    // One for each of the two restores; taking the snapshots announced nothing.
    EXPECT_EQ(notifications.named(VLGitRepositoryDidChangeWorkingTreeNotification).size(), 2);
}

TEST_F(WorkingTreeFixture, aRestoreWaitsForNoOneElsesIndexLock)
{
    makeRepository();
    write("README.md", "before\n");
    git({"add", "README.md"});
    ErrorPtr error;
    // The snapshot has README.md staged and the reset then unstages it, so a restore that went
    // ahead in spite of the lock would change the listing.
    const auto snapshot = manager->indexSnapshotForEntries({}, &error);
    ASSERT_TRUE(snapshot);
    git({"reset", "-q"});
    const QByteArray index = git({"ls-files", "-s"});
    folders.writeFile("repo/.git/index.lock", "someone else's");

    EXPECT_FALSE(manager->restoreSnapshot(*snapshot, false, &error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), QString::fromLatin1(VLGitErrorDomain));
    // The lock belongs to another process as far as the restore can tell, so the file must survive
    // with its content.
    EXPECT_EQ(contents(folders.path("repo/.git/index.lock")), "someone else's");
    QFile::remove(folders.path("repo/.git/index.lock"));
    EXPECT_EQ(git({"ls-files", "-s"}), index);
}

TEST_F(WorkingTreeFixture, aRestoreWhoseSavedFileIsNoLongerStoredPutsNothingBack)
{
    makeRepository();
    write("README.md", "saved only in the snapshot\n");
    const auto descriptor = std::make_shared<const VLGitRepositoryDescriptor>(record->repositoryDescriptor());
    ErrorPtr error;
    const std::optional<VLGitWorkingTreeSnapshot> snapshot =
        manager->snapshotForEntries({VLGitWorkingTreeEntry(descriptor, "README.md")}, &error);
    ASSERT_TRUE(snapshot);
    // Both the index and the file move on from the snapshot, so a restore that put back one part
    // before noticing the missing blob would be caught.
    write("README.md", "later\n");
    git({"add", "README.md"});
    const QByteArray index = git({"ls-files", "-s"});
    // As a prune would leave it: the saved blob was loose and referenced by nothing.
    const QByteArray object = QByteArray("blob 27") + '\0' + "saved only in the snapshot\n";
    const QString blob =
        QString::fromLatin1(QCryptographicHash::hash(object, QCryptographicHash::Sha1).toHex());
    ASSERT_TRUE(QFile::remove(folders.path("repo/.git/objects/" + blob.left(2) + '/' + blob.mid(2))));

    EXPECT_FALSE(manager->restoreSnapshot(*snapshot, false, &error));
    EXPECT_EQ(git({"ls-files", "-s"}), index);
    EXPECT_EQ(contents(folders.path("repo/README.md")), "later\n");
}

TEST_F(WorkingTreeFixture, theRecordsShortcutsSnapshotRestoreAndRecreateThroughTheManager)
{
    // Starts from a conflict, so the index listing holds several stages for file.txt, and adds an
    // unstaged README.md edit.
    makeRepository(RepositoryState::MergeConflict);
    write("README.md", "changed\n");
    ASSERT_FALSE(reload());
    const QList<VLGitWorkingTreeEntry> entries = workingTree().workingTreeEntries();
    const QByteArray index = git({"ls-files", "-s"});
    const QByteArray conflicted = contents(folders.path("repo/file.txt"));
    ErrorPtr error;
    const std::optional<VLGitWorkingTreeSnapshot> snapshot = record->snapshotForEntries(entries, &error);
    ASSERT_TRUE(snapshot);
    std::optional<VLGitWorkingTreeSnapshot> indexSnapshot;
    record->indexSnapshotForEntries(entries, [&](const VLGitWorkingTreeSnapshot& taken, const ErrorPtr&) {
        // The error goes unnamed here; a failed snapshot would be caught by the isValid() check
        // below.
        MainQueue::async([&indexSnapshot, taken] { indexSnapshot = taken; });
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return indexSnapshot.has_value(); }));
    ASSERT_TRUE(indexSnapshot->isValid());
    EXPECT_FALSE(indexSnapshot->includesFiles());

    // Adding everything replaces the stages of file.txt with a single entry, which the restore has
    // to undo.
    git({"add", "-A"});
    write("README.md", "later\n");
    notifications.clear();
    ASSERT_TRUE(record->restoreSnapshot(*snapshot, &error));
    EXPECT_EQ(git({"ls-files", "-s"}), index);
    EXPECT_EQ(contents(folders.path("repo/README.md")), "changed\n");
    EXPECT_EQ(contents(folders.path("repo/file.txt")), conflicted);
    // Lets queued notifications arrive before they are counted, so a second one would be noticed.
    drainMainQueue();
    EXPECT_EQ(notifications.named(VLGitRepositoryDidChangeWorkingTreeNotification).size(), 1);

    // Resolves the conflict in the index once more. The empty list of unmerged files proves that
    // the stages are gone before they are recreated from the entries.
    git({"add", "file.txt"});
    ASSERT_TRUE(git({"ls-files", "-u"}).isEmpty());
    EXPECT_TRUE(record->recreateUnmergedEntries(entries, &error));
    EXPECT_EQ(git({"ls-files", "-s"}), index);
    git({"add", "file.txt"});
    EXPECT_FALSE(waitFor([&](auto handler) { record->restoreSnapshot(*indexSnapshot, std::move(handler)); }));
    EXPECT_EQ(git({"ls-files", "-s"}), index) << "the index snapshot puts the conflict stages back";
}

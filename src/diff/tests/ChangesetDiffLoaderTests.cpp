/*
 * Runs the changeset diff loader against real repositories and checks what it tells its delegate
 * and what it keeps for later lookup. The fixture is the delegate: its callbacks append to lists,
 * and a test requests loads, pumps the main queue until the loader is idle, then compares the
 * lists. Several loads may be in flight at once, so results are compared as sets or looked up by
 * path where more than one is expected.
 */
#include "Error.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLDiffImageData.h"
#include "VLGitChangeset.h"
#include "VLGitChangesetDiffLoader.h"
#include "VLGitChangesetDiffLoaderDelegate.h"
#include "VLGitRepository.h"
#include "VLGitRevisionRange.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Holds a repository with two commits on main and records every callback as "revision path", so
// one string comparison covers both the file and the revision it was reported under.
class VLGitChangesetDiffLoaderTest : public ModelFixture, public VLGitChangesetDiffLoaderDelegate {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        record = makeRepositoryRecord(RepositoryState::DetachedHead);
        // The commits below go onto main, whatever HEAD the repository record was made with.
        folders.git({"checkout", "-q", "main"}, "repo");
        folders.writeFile("repo/a.txt", "a\n");
        folders.writeFile("repo/b.txt", "b\n");
        // Only the last of these six lines changes in the second commit, which keeps the two
        // versions similar enough for git to pair them as a rename.
        folders.writeFile("repo/old name.txt", "one\ntwo\nthree\nfour\nfive\nsix\n");
        folders.commitAll("repo", "first");
        // rev-parse prints a trailing newline; untrimmed, it would end up inside the revision
        // names handed to the loader.
        first = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();
        folders.writeFile("repo/a.txt", "a2\n");
        folders.writeFile("repo/b.txt", "b2\n");
        folders.git({"mv", "old name.txt", "new name.txt"}, "repo");
        folders.writeFile("repo/new name.txt", "one\ntwo\nthree\nfour\nfive\nsix!\n");
        folders.commitAll("repo", "second");
        second = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();
        loader = VLGitChangesetDiffLoader::loaderWithRepository(record);
        loader->setDelegate(this);
        changeset = VLGitChangeset::changesetWithRepository(*record);
    }
    VLGitChangesetEntry entry(const QString& path, const std::optional<QString>& oldPath = std::nullopt) const
    {
        VLGitChangesetEntry entry(changeset);
        entry.filePath = path;
        entry.oldFilePath = oldPath;
        return entry;
    }
    void waitUntilLoaded()
    {
        // An ASSERT in a helper returns from the helper only: after a timeout the test is marked
        // as failed, but its remaining lines still run.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !loader->isLoading(); }));
    }

    void changesetDiffLoaderDidLoadDiff(VLGitChangesetDiffLoader*, const ZODivDiff& diff,
                                        const QString& filePath, const QString& revision) override
    {
        loaded.append(revision + ' ' + filePath);
        loadedDiffs.append(diff);
    }
    void changesetDiffLoaderDidLoadDiffImageData(VLGitChangesetDiffLoader*, const VLDiffImageDataPtr& data,
                                                 const QString& filePath, const QString& revision) override
    {
        loaded.append(revision + ' ' + filePath);
        // Keyed by the path alone, so a second load of the same file under another revision
        // replaces the first.
        loadedImages.insert(filePath, data);
    }
    void changesetDiffLoaderDidFailLoadingDiff(VLGitChangesetDiffLoader*, const QString& filePath,
                                               const QString& revision, const ErrorPtr& error) override
    {
        // The suffix keeps the two kinds of failure apart: " error" for a load that failed, "
        // none" for a null error.
        failed.append(revision + ' ' + filePath + (error ? " error" : " none"));
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitChangesetDiffLoader> loader;
    std::shared_ptr<VLGitChangeset> changeset;
    QString first;
    QString second;
    QStringList loaded;
    QList<ZODivDiff> loadedDiffs;
    QHash<QString, VLDiffImageDataPtr> loadedImages;
    QStringList failed;
};

// The bytes of a PNG of one colour. Different widths and colours give different bytes, so a test
// can tell which version of a file was loaded by comparing contents.
QByteArray picture(int width, QColor color)
{
    QImage image(width, 10, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Four requests are in flight together: a rename, a range, an unknown revision and a path the
// commit lacks. Each must end in exactly one callback, the first two as loaded and the others as
// failed.
TEST_F(VLGitChangesetDiffLoaderTest, aRenameIsKeptUnderItsNewPathAndEveryLoadIsReported)
{
    loader->loadDiffForChangesetEntry(entry("new name.txt", QStringLiteral("old name.txt")), second);
    loader->loadDiffForChangesetEntry(entry("a.txt"), VLGitRevisionRange(first, second));
    loader->loadDiffForChangesetEntry(entry("a.txt"), QStringLiteral("no-such-revision"));
    loader->loadDiffForChangesetEntry(entry("missing.txt"), second);
    EXPECT_TRUE(loader->isLoading());
    waitUntilLoaded();

    const auto renamed = loader->diffForFilePath("new name.txt", second);
    ASSERT_TRUE(renamed);
    EXPECT_TRUE(renamed->isFileStatusRenamed());
    EXPECT_EQ(renamed->oldFilePath(), "old name.txt");
    EXPECT_TRUE(loader->diffForFilePath("a.txt", VLGitRevisionRange(first, second)));
    // A kept diff is found by path and revision together: a.txt was loaded for the range that ends
    // at the second commit, not for that commit alone.
    EXPECT_FALSE(loader->diffForFilePath("a.txt", second));
    EXPECT_EQ(QSet<QString>(loaded.begin(), loaded.end()),
              (QSet<QString>{first + "..." + second + " a.txt", second + " new name.txt"}));
    EXPECT_EQ(QSet<QString>(failed.begin(), failed.end()),
              (QSet<QString>{second + " missing.txt none", "no-such-revision a.txt error"}));
}

TEST_F(VLGitChangesetDiffLoaderTest, cancelDropsEveryLoadInFlightAndTheNextRequestStartsFresh)
{
    for (const QString& path : QStringList{"a.txt", "b.txt", "new name.txt"})
        loader->loadDiffForChangesetEntry(entry(path), second);
    loader->cancel();
    // Cancelling ends the loading state at once, without waiting for git.
    EXPECT_FALSE(loader->isLoading());
    // Long enough for the three git runs to end and their results to arrive.
    pumpMainQueueUntil([] { return false; }, 1500);
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_FALSE(loader->diffForFilePath("a.txt", second));

    loader->loadDiffForChangesetEntry(entry("b.txt"), second);
    waitUntilLoaded();
    // Exactly one entry: a late result of the cancelled loads would show up here as another.
    EXPECT_EQ(loaded, QStringList{second + " b.txt"});
}

TEST_F(VLGitChangesetDiffLoaderTest, afterAResetAnotherCommitsDiffIsNeverTheEarlierOne)
{
    loader->loadDiffForChangesetEntry(entry("a.txt"), second);
    // Unlike cancel(), reset() lets the load in flight finish, so two results are expected below.
    loader->reset();
    loader->loadDiffForChangesetEntry(entry("a.txt"), first);
    EXPECT_TRUE(loader->isLoading());
    waitUntilLoaded();
    // The earlier commit's late result is kept and told under its own revision.
    EXPECT_EQ(QSet<QString>(loaded.begin(), loaded.end()),
              (QSet<QString>{first + " a.txt", second + " a.txt"}));
    const auto diff = loader->diffForFilePath("a.txt", first);
    ASSERT_TRUE(diff);
    // a.txt came in with the first commit and was changed by the second, so the added status shows
    // which commit's diff was returned.
    EXPECT_TRUE(diff->isFileStatusAdded());
    EXPECT_FALSE(loader->diffForFilePath("a.txt", second)->isFileStatusAdded());
}

// Lays out a fork: base holds a blue p.png, the branch side makes it green and main makes it red.
// The same commit on main also deletes, renames and adds a picture, one file for each status.
TEST_F(VLGitChangesetDiffLoaderTest, aCommitsPicturesLoadAsTheirTwoSidesAndARangesOldSideIsItsMergeBase)
{
    const QByteArray blue = picture(10, Qt::blue);
    const QByteArray red = picture(20, Qt::red);
    const QByteArray green = picture(30, Qt::green);
    folders.writeFile("repo/p.png", blue);
    folders.writeFile("repo/gone.png", blue);
    folders.writeFile("repo/old.png", green);
    folders.commitAll("repo", "pictures");
    const QString base = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();
    folders.git({"checkout", "-q", "-b", "side"}, "repo");
    folders.writeFile("repo/p.png", green);
    folders.commitAll("repo", "side");
    const QString side = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();
    folders.git({"checkout", "-q", "main"}, "repo");
    folders.writeFile("repo/p.png", red);
    folders.git({"rm", "-q", "gone.png"}, "repo");
    folders.git({"mv", "old.png", "moved.png"}, "repo");
    folders.writeFile("repo/added.png", red);
    folders.commitAll("repo", "changes");
    const QString head = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();

    const auto image = [&](const QString& path, VLGitFileStatus status,
                           const std::optional<QString>& oldPath = {}) {
        // Without a rename the old path is the path itself, so these entries always carry one.
        VLGitChangesetEntry e = entry(path, oldPath.value_or(path));
        e.fileStatus = status;
        return e;
    };
    loader->loadDiffForChangesetEntry(image("p.png", VLGitFileStatus::Modified), head);
    loader->loadDiffForChangesetEntry(image("gone.png", VLGitFileStatus::Deleted), head);
    loader->loadDiffForChangesetEntry(image("moved.png", VLGitFileStatus::Renamed, QStringLiteral("old.png")),
                                      head);
    loader->loadDiffForChangesetEntry(image("added.png", VLGitFileStatus::Added), head);
    waitUntilLoaded();
    ASSERT_EQ(failed, QStringList());
    // Describes a loaded pair as "old > new", each side by its revision and colour: "-" is an
    // absent side, "?" bytes that match none of the three pictures, and "none" means that no pair
    // arrived.
    const auto sides = [&](const QString& path) {
        const VLDiffImageDataPtr data = loadedImages.value(path);
        if (!data)
            return QStringLiteral("none");
        const auto side = [&](const std::optional<QString>& revision,
                              const std::optional<QByteArray>& bytes) {
            if (!revision)
                return QStringLiteral("-");
            const QString color = bytes == blue    ? "blue"
                                  : bytes == red   ? "red"
                                  : bytes == green ? "green"
                                                   : "?";
            // The old side of a commit is identified by its hash with "^" added, so replacing the
            // hash leaves "head^".
            return QString(*revision).replace(head, "head").replace(base, "base") + ' ' + color;
        };
        return side(data->deletedImageRevision(), data->deletedImageData()) + " > " +
               side(data->addedImageRevision(), data->addedImageData());
    };
    EXPECT_EQ(sides("p.png"), "head^ blue > head red");
    EXPECT_EQ(sides("gone.png"), "head^ blue > -");
    EXPECT_EQ(sides("moved.png"), "head^ green > head green");
    EXPECT_EQ(sides("added.png"), "- > head red");
    // Compares shared pointers: the loader keeps the very object it handed to the delegate.
    EXPECT_EQ(loader->diffImageDataForFilePath("p.png", head), loadedImages.value("p.png"));

    // As "side...head" diffs: what head changed since it left side, so the old side is the base's.
    loadedImages.clear();
    loader->loadDiffForChangesetEntry(image("p.png", VLGitFileStatus::Modified),
                                      VLGitRevisionRange(side, head));
    waitUntilLoaded();
    // The old side is still labelled with the revision asked for, while its blue bytes come from
    // the merge base; green would mean that the tip of side was read.
    EXPECT_EQ(sides("p.png").replace(side, "side"), "side blue > head red");
}

/*
 * Tests how an image diff labels, lays out, decodes and loads the two versions of a picture. The
 * renderer tests feed it bytes encoded in memory and pump the main queue until the completion has
 * run, which happens on another thread once there is something to decode. The loading tests build
 * a real repository on disk, point a controller at a working tree entry or a file at a commit,
 * call reload and watch a counter raised by the delegate callback. A loaded result names the
 * source of each side, such as INDEX:a.png, so the tests check where bytes came from as well as
 * what they are.
 */
#include "Error.h"
#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLDiffImageItemController.h"
#include "VLDiffImageRenderer.h"
#include "VLDiffImageViewHelpers.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "VLWorkingCopyDiffImageItemController.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray picture(int width, int height, QColor color = Qt::red, const char* format = "PNG")
{
    // The buffer writes straight into the byte array, so after save the array holds a complete
    // encoded file. One flat colour keeps even large pictures small and lets a test predict any
    // pixel.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A BMP header that states a size and holds no pixels: enough for the size check.
QByteArray bitmapHeader(qint32 width, qint32 height)
{
    // The 54 bytes are a 14-byte file header and a 40-byte info header. The zero fill also sets
    // the fields not written below, among them compression, where 0 means uncompressed.
    QByteArray header(54, '\0');
    header[0] = 'B';
    header[1] = 'M';
    // Pixel data would start right behind the headers. BMP fields are little-endian on every host,
    // hence the conversions.
    qToLittleEndian<quint32>(54, header.data() + 10);
    qToLittleEndian<quint32>(40, header.data() + 14);
    qToLittleEndian<qint32>(width, header.data() + 18);
    qToLittleEndian<qint32>(height, header.data() + 22);
    // One colour plane, then 24 bits per pixel.
    qToLittleEndian<quint16>(1, header.data() + 26);
    qToLittleEndian<quint16>(24, header.data() + 28);
    return header;
}

// Turns the callback into a return value. If the pump gives up first, the expectation fails and an
// empty Rendering comes back, so the caller's own checks still run.
VLDiffImageRenderer::Rendering render(VLDiffImageRenderer& renderer, const std::optional<QByteArray>& added,
                                      const std::optional<QByteArray>& deleted)
{
    std::optional<VLDiffImageRenderer::Rendering> result;
    std::atomic<bool> done = false;
    renderer.renderImagesForAddedImageData(added, deleted,
                                           [&](const VLDiffImageRenderer::Rendering& rendering) {
                                               // The result must be stored before the flag: the
                                               // waiting thread reads it as soon as it sees done,
                                               // and the atomic store is what makes the earlier
                                               // write visible to it.
                                               result = rendering;
                                               done = true;
                                           });
    EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
    return result.value_or(VLDiffImageRenderer::Rendering());
}

} // namespace

TEST(VLDiffImageViewHelpers, labelsGivePixelsAndDecimalFileSizes)
{
    // A kilobyte is 1000 bytes here: 999 stays in bytes, 1000 becomes 1 KB and 2048 rounds to 2
    // KB. MB starts only past 1,000,000, so exactly that size still reads 1000 KB.
    const struct {
        QSize size;
        qsizetype bytes;
        const char* label;
    } cases[] = {
        {{640, 480}, 2048, "W:640 | H:480 (2 KB)"}, {{1, 1}, 999, "W:1 | H:1 (999 B)"},
        {{2, 3}, 1000, "W:2 | H:3 (1 KB)"},         {{64, 48}, 1000000, "W:64 | H:48 (1000 KB)"},
        {{64, 48}, 1000001, "W:64 | H:48 (1 MB)"},
    };
    // The bytes are plain filler and only their count matters; the pixel size in the label comes
    // from the first argument.
    for (const auto& c : cases)
        EXPECT_EQ(VLDiffImageViewHelpers::labelForImageSize(c.size, QByteArray(c.bytes, 'x')),
                  QString::fromLatin1(c.label));
}

TEST(VLDiffImageRenderer, bothPicturesShareACanvasOneBorderLargerAndLieCentredOnIt)
{
    // Each canvas side is the larger of the two pictures plus the border twice: max(100, 80) + 2 =
    // 102 and max(50, 120) + 2 = 122.
    const QSize canvas = VLDiffImageRenderer::canvasSizeForDeletedImage({100, 50}, {80, 120}, 1);
    EXPECT_EQ(canvas, QSize(102, 122));
    // Centring halves what is left over: (102 - 100) / 2 = 1 and (122 - 50) / 2 = 36. The other
    // picture gets (102 - 80) / 2 = 11 and (122 - 120) / 2 = 1.
    EXPECT_EQ(VLDiffImageRenderer::centerRectForImageSize(QSizeF(100, 50), canvas), QRect(1, 36, 100, 50));
    EXPECT_EQ(VLDiffImageRenderer::centerRectForImageSize(QSizeF(80, 120), canvas), QRect(11, 1, 80, 120));
    // A missing side passes an empty size and adds nothing, leaving 64 + 2.
    EXPECT_EQ(VLDiffImageRenderer::canvasSizeForDeletedImage({}, {64, 64}, 1), QSize(66, 66));
    // Half pixels round outward.
    EXPECT_EQ(VLDiffImageRenderer::centerRectForImageSize(QSizeF(3, 3), QSizeF(6, 6)), QRect(1, 1, 4, 4));
}

TEST(VLDiffImageRenderer, decodesBothSidesOrSaysWhyNot)
{
    // One renderer serves every request here. That works because render waits for each completion
    // before the next request, which could otherwise cancel it.
    VLDiffImageRenderer renderer;
    const VLDiffImageRenderer::Rendering both =
        render(renderer, picture(80, 120), picture(100, 50, Qt::blue, "JPEG"));
    ASSERT_FALSE(both.error);
    EXPECT_EQ(both.addedImageSize, QSize(80, 120));
    EXPECT_EQ(both.deletedImageSize, QSize(100, 50));
    // The decoded image has this format whatever the file held. Opaque red is the same
    // premultiplied or not, and PNG loses nothing, so the pixel can be compared exactly; the JPEG
    // side is checked by size only.
    EXPECT_EQ(both.addedImage.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(both.addedImage.pixelColor(3, 3), QColor(Qt::red));

    // An absent side is no error: its image is null and its size is 0 by 0, not the invalid size
    // that a default QSize holds.
    const VLDiffImageRenderer::Rendering added = render(renderer, picture(64, 64), std::nullopt);
    EXPECT_EQ(added.addedImageSize, QSize(64, 64));
    EXPECT_TRUE(added.deletedImage.isNull());
    EXPECT_EQ(added.deletedImageSize, QSize(0, 0));

    // A long thin pair decodes as two small pictures: no canvas of 30,000 by 30,000 is made.
    const VLDiffImageRenderer::Rendering thin = render(renderer, picture(30000, 1), picture(1, 30000));
    ASSERT_FALSE(thin.error);
    // Each picture has 30,000 pixels of 4 bytes, so the two take about 240,000 bytes, whereas a
    // shared canvas would need some 3.6 GB.
    EXPECT_LT(thin.addedImage.sizeInBytes() + thin.deletedImage.sizeInBytes(), 1'000'000);

    // Two ways to fail: bytes in no known picture format, and a readable header whose 100 million
    // pixels are refused.
    const struct {
        QByteArray data;
        const char* message;
    } failures[] = {
        {"just some text\n", "Error creating image representation from data"},
        {bitmapHeader(10000, 10000), "The image is too large to show."},
    };
    for (const auto& failure : failures) {
        // When the only side given fails there is nothing left to show, so the error belongs to
        // the whole rendering and not just to the side.
        const VLDiffImageRenderer::Rendering failed = render(renderer, failure.data, std::nullopt);
        ASSERT_TRUE(failed.error) << failure.message;
        EXPECT_EQ(failed.error->domain(), QStringLiteral("VLDiffImageRendererErrorDomain"));
        EXPECT_EQ(failed.error->localizedDescription(), QString::fromLatin1(failure.message));
        EXPECT_TRUE(failed.addedImage.isNull() && failed.deletedImage.isNull());

        // Beside a side that fails, the other one still decodes, whichever side it is.
        const VLDiffImageRenderer::Rendering newFailed = render(renderer, failure.data, picture(2, 2));
        // With one good side the overall error stays empty and the failure moves to the error of
        // its own side, so a caller has to look at both levels.
        ASSERT_FALSE(newFailed.error) << failure.message;
        EXPECT_TRUE(newFailed.addedImage.isNull());
        EXPECT_EQ(newFailed.deletedImageSize, QSize(2, 2));
        ASSERT_TRUE(newFailed.addedImageError) << failure.message;
        EXPECT_EQ(newFailed.addedImageError->localizedDescription(), QString::fromLatin1(failure.message));
        EXPECT_FALSE(newFailed.deletedImageError);
        const VLDiffImageRenderer::Rendering oldFailed = render(renderer, picture(3, 2), failure.data);
        ASSERT_FALSE(oldFailed.error) << failure.message;
        EXPECT_EQ(oldFailed.addedImageSize, QSize(3, 2));
        EXPECT_TRUE(oldFailed.deletedImage.isNull());
        ASSERT_TRUE(oldFailed.deletedImageError) << failure.message;
        EXPECT_EQ(oldFailed.deletedImageError->localizedDescription(), QString::fromLatin1(failure.message));
    }
    // Two failing sides count as an overall failure again, as with a single one.
    EXPECT_TRUE(render(renderer, "no picture", "no picture either").error);
    // The reason must state the refused size, written with the multiplication sign rather than the
    // letter x.
    EXPECT_NE(render(renderer, bitmapHeader(10000, 10000), std::nullopt)
                  .error->localizedFailureReason()
                  .indexOf("10000 × 10000"),
              -1);

    // With no data on either side the completion runs before the call returns. That is why this
    // case goes around the render helper and checks a plain bool without pumping.
    bool reportedAtOnce = false;
    renderer.renderImagesForAddedImageData(
        std::nullopt, std::nullopt, [&](const VLDiffImageRenderer::Rendering& r) {
            reportedAtOnce =
                r.error && r.error->localizedDescription() == QStringLiteral("No image data available.");
        });
    EXPECT_TRUE(reportedAtOnce);
}

TEST(VLDiffImageRenderer, aNewRequestCancelsTheOnesStillWaiting)
{
    VLDiffImageRenderer renderer;
    // Counters rather than flags, so that a completion running twice would show as well.
    std::atomic<int> completed[3] = {0, 0, 0};
    const QByteArray large = picture(300, 200);
    // The first request is held running (a running decode cannot be cancelled) until the other two
    // are queued, so that the second one is surely still waiting when the third comes.
    std::promise<void> firstRuns;
    // The promise holds the first completion back. Its future is shared because the lambda takes a
    // copy, and a plain future can only be moved.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // This completion runs on the decoding thread and blocks it there, so the requests made below
    // have to wait in the queue.
    renderer.renderImagesForAddedImageData(large, std::nullopt,
                                           [&completed, &firstRuns, released](const auto&) {
                                               firstRuns.set_value();
                                               released.wait();
                                               ++completed[0];
                                           });
    // Without this wait the first request might still be queued when the second comes and would be
    // cancelled itself, so firstRuns would never be set.
    firstRuns.get_future().wait();
    // Request 1 queues behind the blocked one, then request 2 arrives and takes its place.
    for (int i = 1; i < 3; ++i)
        renderer.renderImagesForAddedImageData(
            large, std::nullopt, [&completed, i](const VLDiffImageRenderer::Rendering&) { ++completed[i]; });
    // Only now may the first completion end and the queue move on.
    release.set_value();
    // The third request is the last in line, so once it has completed the other two counters are
    // final and can be compared.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return completed[2].load() == 1; }));
    EXPECT_EQ(completed[1].load(), 0) << "the waiting request never runs";
    EXPECT_EQ(completed[0].load(), 1);
}

// A window closing while a picture decodes: the renderer goes at once, without turning the event
// loop inside its owner's teardown, and the decode under way still ends with its completion.
TEST(VLDiffImageRenderer, goingAwayWhileADecodeRunsNeitherWaitsNorRunsTheMainQueue)
{
    // Held by a pointer so that the test picks the moment of destruction.
    auto renderer = std::make_unique<VLDiffImageRenderer>();
    std::promise<void> decodeRuns;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> completed = false;
    renderer->renderImagesForAddedImageData(picture(8, 8), std::nullopt,
                                            [&completed, &decodeRuns, released](const auto&) {
                                                decodeRuns.set_value();
                                                released.wait();
                                                completed = true;
                                            });
    // The decode has to be under way before the renderer goes, since a request still waiting could
    // simply be dropped.
    decodeRuns.get_future().wait();
    bool ranDuringTeardown = false;
    bool inTeardown = true;
    // This block catches both kinds of wrong teardown. If the destructor turned the main queue,
    // the block would run while inTeardown is still true. If it waited for the decode without
    // turning the queue, it would hang, because only this block releases the decode.
    MainQueue::async([&] {
        ranDuringTeardown = inTeardown;
        release.set_value();
    });
    renderer.reset();
    inTeardown = false;
    EXPECT_FALSE(ranDuringTeardown);
    // Pumping now runs the queued block, which releases the decode. Its completion still arrives
    // although the renderer is gone, and the captured locals stay alive until then.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return completed.load(); }));
}

TEST(VLDiffImageRenderer, headerSizesNeedNoDecoding)
{
    // Only the header is read: the second input has no pixels at all and states a size beyond what
    // the renderer accepts, yet its size is reported. Unreadable data gives the default QSize,
    // which is invalid rather than 0 by 0.
    EXPECT_EQ(VLDiffImageRenderer::imageSizeForData(picture(64, 48)), QSize(64, 48));
    EXPECT_EQ(VLDiffImageRenderer::imageSizeForData(bitmapHeader(10000, 20000)), QSize(10000, 20000));
    EXPECT_EQ(VLDiffImageRenderer::imageSizeForData("not a picture"), QSize());
}

namespace {

// Each test starts from a repository with two committed copies of one blue picture and a
// controller on it. The fixture is its own delegate, so a finished reload shows up as a higher
// count in reloads.
class WorkingCopyDiffImageLoadTest : public ModelFixture, public VLDiffImageItemControllerDelegate {
protected:
    void SetUp() override
    {
        // The base set-up comes first, because everything below uses what it prepares.
        ModelFixture::SetUp();
        folders.makeRepository();
        old = picture(64, 48, Qt::blue);
        folders.writeFile("repo/a.png", old);
        folders.writeFile("repo/gone.png", old);
        // After this commit both pictures are the same in HEAD, the index and the working tree, so
        // a test creates a difference just by changing one of the three.
        folders.commitAll("repo", "pictures");
        record = makeRecord("repo");
        controller = VLWorkingCopyDiffImageItemController::controllerWithRepository(record);
        controller->setDelegate(this);
    }
    void diffImageItemControllerDidReload(VLDiffImageItemController*) override { ++reloads; }

    void reloadStatus()
    {
        // The outer optional tells "not finished" from "finished without error": it is filled even
        // by a null error. The callback hands the value to the main queue, so it is written on the
        // thread that polls it.
        std::optional<ErrorPtr> result;
        VLGitWorkingTreeManager::managerWithRepository(record)->reloadStatusWithOptions(
            0, [&result](const ErrorPtr& error) { MainQueue::async([&result, error] { result = error; }); });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }));
    }
    VLGitWorkingTreeEntry entry(const QByteArray& path)
    {
        // The status is read afresh, so files changed since the last call are seen. A path without
        // an entry fails the test and yields a default entry.
        reloadStatus();
        const auto found = record->workingTree().workingTreeEntryForPath(path);
        EXPECT_TRUE(found) << path.constData();
        return found.value_or(VLGitWorkingTreeEntry());
    }
    VLDiffImageDataPtr load(const VLGitWorkingTreeEntry& entry, VLDiffMode mode)
    {
        // The count is taken before the controller is touched, so an earlier reload cannot end the
        // wait. Entry and mode must both be set before reload, which works from them.
        const int before = reloads;
        controller->setWorkingTreeEntry(entry);
        controller->setDiffMode(mode);
        controller->reload();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return reloads > before; }));
        EXPECT_FALSE(controller->error())
            << (controller->error() ? controller->error()->localizedFailureReason().toStdString() : "");
        return controller->diffImageData();
    }
    // Folds source and content into one string, so a single comparison checks both. The right
    // source with wrong or missing bytes gives "INDEX:a.png (other bytes)", and a side with
    // neither gives "-".
    static QString sideText(const std::optional<QString>& revision, const std::optional<QByteArray>& data,
                            const QByteArray& expected)
    {
        if (!revision)
            return data ? QStringLiteral("data without source") : QStringLiteral("-");
        return *revision + (data == expected ? QString() : QStringLiteral(" (other bytes)"));
    }
    // The LFS pointer of the content, its object stored under .git/lfs/objects.
    QByteArray storeLFSObject(const QByteArray& content, bool storeObject = true)
    {
        // The object's name is the SHA-256 of its content in hex. With storeObject off, the
        // pointer is well formed but nothing on disk answers to it.
        const QByteArray oid = QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
        if (storeObject) {
            // Objects lie two folders deep, named by the first two pairs of digits: an oid
            // starting with abcd goes to ab/cd/ under its full name.
            const QString folder = folders.path("repo/.git/lfs/objects/" + oid.left(2) + "/" + oid.mid(2, 2));
            QDir().mkpath(folder);
            QFile file(folder + "/" + oid);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        // The size line repeats the content's length in decimal, which lets a reader notice an
        // object that does not fit its pointer.
        return "version https://git-lfs.github.com/spec/v1\noid sha256:" + oid + "\nsize " +
               QByteArray::number(content.size()) + "\n";
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLWorkingCopyDiffImageItemController> controller;
    QByteArray old;
    // Shared by all controllers of a test, so callers compare it with an earlier value instead of
    // expecting a fixed one.
    int reloads = 0;
};

} // namespace

TEST_F(WorkingCopyDiffImageLoadTest, eachStateAndModeReadsItsSidesFromTheirSources)
{
    const QByteArray changed = picture(32, 16, Qt::green);
    const QByteArray added = picture(8, 8, Qt::yellow);
    folders.writeFile("repo/before.png", old);
    // The file must be committed before it is moved; otherwise HEAD would have no before.png for
    // the rename to point back to.
    folders.commitAll("repo", "one more picture");
    folders.git({"mv", "before.png", "after move.png"}, "repo");
    // This change is not staged, so the index keeps the old picture for the first case.
    folders.writeFile("repo/a.png", changed);
    folders.writeFile("repo/staged.png", changed);
    folders.writeFile("repo/new.png", added);
    folders.writeFile("repo/untracked.png", added);
    // untracked.png is left out on purpose. The index has no copy of it, so even the index-to-base
    // mode has to take its added side from the working tree.
    folders.git({"add", "staged.png", "new.png"}, "repo");
    folders.git({"rm", "-q", "gone.png"}, "repo");
    // A "-" means the side must have neither source nor data; the expected bytes beside it are
    // then not compared. The renamed file shows both names against BASE but only the new one
    // against the index.
    const struct {
        const char* path;
        VLDiffMode mode;
        QString added; // identifier, then whether the bytes are the expected ones
        QString deleted;
        QByteArray addedBytes;
        QByteArray deletedBytes;
    } cases[] = {
        {"a.png", VLDiffMode::WorkingTreeToIndex, "WORKINGTREE:a.png", "INDEX:a.png", changed, old},
        {"staged.png", VLDiffMode::IndexToBase, "INDEX:staged.png", "-", changed, {}},
        {"new.png", VLDiffMode::IndexToBase, "INDEX:new.png", "-", added, {}},
        {"untracked.png", VLDiffMode::IndexToBase, "WORKINGTREE:untracked.png", "-", added, {}},
        {"gone.png", VLDiffMode::IndexToBase, "-", "BASE:gone.png", {}, old},
        {"after move.png", VLDiffMode::IndexToBase, "INDEX:after move.png", "BASE:before.png", old, old},
        {"after move.png", VLDiffMode::WorkingTreeToIndex, "WORKINGTREE:after move.png",
         "INDEX:after move.png", old, old},
    };
    for (const auto& c : cases) {
        const VLDiffImageDataPtr data = load(entry(c.path), c.mode);
        ASSERT_TRUE(data) << c.path;
        EXPECT_EQ(sideText(data->addedImageRevision(), data->addedImageData(), c.addedBytes), c.added)
            << c.path;
        EXPECT_EQ(sideText(data->deletedImageRevision(), data->deletedImageData(), c.deletedBytes), c.deleted)
            << c.path;
    }
}

TEST_F(WorkingCopyDiffImageLoadTest, aModifiedPictureAgainstHeadAndADeletedOneInTheWorkingTree)
{
    const QByteArray changed = picture(32, 16, Qt::green);
    folders.writeFile("repo/a.png", changed);
    folders.git({"add", "a.png"}, "repo");
    // With the change staged, the added side comes from the index and the deleted side from HEAD.
    const VLDiffImageDataPtr staged = load(entry("a.png"), VLDiffMode::IndexToBase);
    EXPECT_EQ(sideText(staged->addedImageRevision(), staged->addedImageData(), changed), "INDEX:a.png");
    EXPECT_EQ(sideText(staged->deletedImageRevision(), staged->deletedImageData(), old), "BASE:a.png");

    // Removed from disk only, so the index still holds the picture and supplies the deleted side.
    QFile::remove(folders.path("repo/gone.png"));
    const VLDiffImageDataPtr gone = load(entry("gone.png"), VLDiffMode::WorkingTreeToIndex);
    EXPECT_FALSE(gone->addedImageData());
    EXPECT_EQ(sideText(gone->deletedImageRevision(), gone->deletedImageData(), old), "INDEX:gone.png");
}

TEST_F(WorkingCopyDiffImageLoadTest, aFifoOrALinkInThePicturesPlaceIsNeverRead)
{
    QFile::remove(folders.path("repo/a.png"));
    // Opening a fifo for reading blocks until a writer comes, and none does here, so a load that
    // tried it would never finish. The old file has to go first, as mkfifo fails on an existing
    // path.
    ASSERT_EQ(mkfifo(QFile::encodeName(folders.path("repo/a.png")).constData(), 0600), 0);
    const VLDiffImageDataPtr fifo = load(entry("a.png"), VLDiffMode::WorkingTreeToIndex);
    ASSERT_TRUE(fifo);
    EXPECT_FALSE(fifo->addedImageData());
    // Refusing one side does not cost the other: the index copy is still delivered.
    EXPECT_EQ(fifo->deletedImageData(), old);

    QFile::remove(folders.path("repo/a.png"));
    // The link leads to a genuine picture outside the repository, so missing data shows that the
    // link was not followed rather than that its target was unreadable.
    folders.writeFile("outside.png", picture(5, 5));
    ASSERT_TRUE(QFile::link(folders.path("outside.png"), folders.path("repo/a.png")));
    const VLDiffImageDataPtr link = load(entry("a.png"), VLDiffMode::WorkingTreeToIndex);
    EXPECT_FALSE(link->addedImageData());
}

TEST_F(WorkingCopyDiffImageLoadTest, onlyTheLastOfQuickReloadsIsDelivered)
{
    folders.writeFile("repo/a.png", picture(32, 16, Qt::green));
    folders.writeFile("repo/untracked.png", picture(8, 8));
    // Both entries are looked up beforehand, because entry pumps the main queue and could deliver
    // the first reload between the two calls.
    const VLGitWorkingTreeEntry first = entry("a.png");
    const VLGitWorkingTreeEntry second = entry("untracked.png");
    controller->setWorkingTreeEntry(first);
    controller->reload();
    controller->setWorkingTreeEntry(second);
    controller->reload();
    // Waits for the loading state instead of the counter, as the number of deliveries is the very
    // thing under test. The drain then gives a late result of the first reload the chance to be
    // counted.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller->isLoading(); }));
    drainMainQueue();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(controller->diffImageData()->addedImageRevision(), QString("WORKINGTREE:untracked.png"));
}

TEST_F(WorkingCopyDiffImageLoadTest, anLFSSideIsReadFromTheLocalStoreOnlyAndKeepsItsPointer)
{
    // The three pictures differ in size so that their oids differ; equal content would let the
    // missing object be found under the stored one's name.
    const QByteArray content = picture(20, 10, Qt::green);
    const QByteArray missing = picture(21, 11, Qt::green);
    const QByteArray pointer = storeLFSObject(content);
    QByteArray tampered = storeLFSObject(picture(22, 12));
    // Puts a 1 in front of the stated length, so 90 would become 190. The object exists, but its
    // length no longer matches the pointer.
    tampered.replace("size ", "size 1");
    const QByteArray outside =
        "version https://git-lfs.github.com/spec/v1\noid sha256:../../../../../../etc/passwd\nsize 10\n";
    const struct {
        QByteArray blob;
        std::optional<QByteArray> data; // none: the side keeps only its pointer
    } cases[] = {
        {pointer, content},
        {storeLFSObject(missing, false), std::nullopt},
        {tampered, std::nullopt},
    };
    for (const auto& c : cases) {
        folders.writeFile("repo/a.png", c.blob);
        const VLDiffImageDataPtr data = load(entry("a.png"), VLDiffMode::WorkingTreeToIndex);
        ASSERT_TRUE(data);
        // The pointer is kept whether or not its object could be used, so the view can still tell
        // what the side stands for.
        EXPECT_TRUE(data->addedImagePointer()) << c.blob.constData();
        EXPECT_EQ(data->addedImageData(), c.data) << c.blob.constData();
        // An absent object and one of the wrong length are reported with the same opening words.
        if (!c.data) {
            EXPECT_TRUE(data->added().failureReason.startsWith("LFS object not downloaded"))
                << data->added().failureReason.toStdString();
        }
    }
    // An oid that is no SHA-256 names no file: never a path out of the store.
    folders.writeFile("repo/a.png", outside);
    const VLDiffImageDataPtr refused = load(entry("a.png"), VLDiffMode::WorkingTreeToIndex);
    // Two outcomes are accepted: the text is taken as ordinary file content, or the side has no
    // data. Bytes from another file would match neither.
    EXPECT_TRUE(refused->addedImageData() == outside || !refused->addedImageData());
    EXPECT_FALSE(QFileInfo::exists(folders.path("repo/.git/lfs/logs"))) << "nothing was fetched";
}

TEST_F(WorkingCopyDiffImageLoadTest, aFileAtACommitReadsTheSidesItsStatusNames)
{
    // Taken before any further commit. The output of rev-parse ends in a newline, which has to be
    // trimmed for the hash to serve as a revision and for the replacement below.
    const QString root = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();
    const QByteArray changed = picture(32, 16, Qt::green);
    folders.writeFile("repo/a.png", changed);
    folders.git({"rm", "-q", "gone.png"}, "repo");
    folders.commitAll("repo", "changes");
    const QString head = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();
    folders.git({"mv", "a.png", "moved a.png"}, "repo");
    folders.commitAll("repo", "move");
    const QString moved = folders.git({"rev-parse", "HEAD"}, "repo").trimmed();
    // This controller works from a commit and a path rather than a working tree entry. It reports
    // to the same delegate and so raises the same counter.
    const auto commits = VLDiffImageItemController::controllerWithRepository(record);
    commits->setDelegate(this);
    const struct {
        QString revision;
        const char* path;
        VLGitFileStatus status;
        QString added;
        QString deleted;
    } cases[] = {
        {head, "a.png", VLGitFileStatus::Modified, "head", "head^"},
        {head, "gone.png", VLGitFileStatus::Deleted, "-", "head^"},
        {root, "a.png", VLGitFileStatus::Added, "root", "-"},
        // Unknown: both are tried, and the root commit's missing parent is no failure.
        {root, "a.png", VLGitFileStatus::None, "root", "-"},
        // The parent holds a renamed file under its old name.
        {moved, "moved a.png", VLGitFileStatus::None, "moved", "moved^"},
        {head, "a.png", VLGitFileStatus::None, "head", "head^"},
    };
    for (const auto& c : cases) {
        const int before = reloads;
        commits->setFileRevision(VLGitFileRevision(c.revision, c.path, c.status));
        commits->reload();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloads > before; }));
        ASSERT_TRUE(commits->diffImageData()) << c.path;
        // Swaps each full hash for its label and leaves a trailing ^ in place, so the parent of
        // the second commit reads head^ and the table can be written without knowing the hashes.
        const auto name = [&](const std::optional<QString>& revision) {
            return revision ? QString(*revision)
                                  .replace(head, "head")
                                  .replace(root, "root")
                                  .replace(moved, "moved")
                            : QStringLiteral("-");
        };
        EXPECT_EQ(name(commits->diffImageData()->addedImageRevision()), c.added) << c.path << int(c.status);
        EXPECT_EQ(name(commits->diffImageData()->deletedImageRevision()), c.deleted)
            << c.path << int(c.status);
    }
    // These checks use what the last case left loaded, a.png at the second commit, so that row has
    // to stay last when cases are added.
    EXPECT_EQ(commits->diffImageData()->addedImageData(), changed);
    EXPECT_EQ(commits->diffImageData()->deletedImageData(), old);
}

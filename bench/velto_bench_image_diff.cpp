// Image diffs: a committed 4,000 × 3,000 noisy PNG pair read from git, decoded, and painted
// Two-Up beside the two decodes timed alone; 200 row heights from the pictures' headers; the tool
// definitions loaded; a diff-tool launch beside plain `git difftool`. Prints figures; asserts
// nothing.
#include "GitArguments.h"
#include "GitRunner.h"
#include "MainQueuePump.h"
#include "TemporaryRepository.h"
#include "VLCompareToolLoader.h"
#include "VLDiffImageData.h"
#include "VLDiffImageRenderer.h"
#include "VLDiffImageView.h"
#include "VLDiffImageViewController.h"
#include "ZODivDiffTool.h"
#include "ZODivObjectCommands.h"
#include "ZODivRepositoryCommand.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <atomic>
#include <cstdio>
#include <sys/resource.h>

namespace {

// Each seed fixes the whole picture, so a run can be repeated with the same bytes, while seeds 1
// and 2 give two pictures that differ almost everywhere. Noise leaves PNG hardly any pattern to
// compress, which keeps the files large.
QByteArray noisyPicture(quint32 seed)
{
    QImage image(4000, 3000, QImage::Format_ARGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        // The OR forces the alpha byte to 255 and keeps the random colour: 0x12345678 becomes
        // 0xff345678, an opaque pixel.
        for (int x = 0; x < image.width(); ++x)
            line[x] = random.generate() | 0xff000000u;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // For PNG, Qt reads quality 100 as little or no compression, not as a better picture.
    image.save(&buffer, "PNG", 100);
    return bytes;
}

// Linux gives ru_maxrss in kilobytes, so 524,288 comes out as 512. It is the highest value since
// the process started and never falls, so a later call includes everything that went before.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// Times a decode from bytes in memory, reader set-up included. A picture that can't be decoded
// gives -1 instead of a time.
double decodeMilliseconds(const QByteArray& data)
{
    QElapsedTimer timer;
    timer.start();
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The limit is in megabytes. One picture needs 4,000 × 3,000 × 4 bytes, about 46 MB, and so
    // stays well below it.
    reader.setAllocationLimit(512);
    const QImage image = reader.read();
    return image.isNull() ? -1 : double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first. A
    // platform already set in the environment is kept.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    // Lives until main returns, because the git reads and runs below are started from the main
    // thread.
    const GitRunner::MainThreadPermission permission;

    TemporaryRepository folder;
    const QString path = folder.makeRepository();
    const QByteArray before = noisyPicture(1);
    const QByteArray after = noisyPicture(2);
    // Two commits of one path: HEAD^ then holds the picture of seed 1 and HEAD that of seed 2.
    folder.writeFile("repo/noise.png", before);
    folder.commitAll("repo", "before");
    folder.writeFile("repo/noise.png", after);
    folder.commitAll("repo", "after");
    std::printf("pictures: 4000 x 3000, %.1f MB and %.1f MB as PNG; peak before reading %.0f MB\n",
                before.size() / 1e6, after.size() / 1e6, peakMegabytes());

    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    QElapsedTimer timer;
    timer.start();
    ErrorPtr error;
    const auto newSide =
        ZODivObjectCommands::contentsOfFileAtRevision(repository, "HEAD", "noise.png", &error);
    const auto oldSide =
        ZODivObjectCommands::contentsOfFileAtRevision(repository, "HEAD^", "noise.png", &error);
    const double gitRead = double(timer.nsecsElapsed()) / 1e6;
    // Both sides are dereferenced from here on, so a failed read has to end the run.
    if (!newSide || !oldSide)
        return 1;
    const double decodes = decodeMilliseconds(*newSide) + decodeMilliseconds(*oldSide);
    std::printf("git read of both sides: %.0f ms; both QImageReader decodes alone: %.0f ms\n", gitRead,
                decodes);

    // Value set to both painted: decoding on the renderer's queue, then the first paint at a
    // window's size, scaling included.
    VLDiffImageView view;
    view.resize(1200, 800);
    VLDiffImageRenderer renderer;
    timer.restart();
    // The callback stores the result before it sets this flag, and the loop below waits on the
    // flag, so a true flag means that the result is complete.
    std::atomic<bool> rendered = false;
    VLDiffImageRenderer::Rendering result;
    renderer.renderImagesForAddedImageData(*newSide, *oldSide, [&](const VLDiffImageRenderer::Rendering& r) {
        result = r;
        rendered = true;
    });
    pumpMainQueueUntil([&] { return rendered.load(); }, 60000);
    const double render = double(timer.nsecsElapsed()) / 1e6;
    view.addedImage = result.addedImage;
    view.deletedImage = result.deletedImage;
    // The deleted size comes first here, while the render call above took the added data first.
    view.canvasSize =
        VLDiffImageRenderer::canvasSizeForDeletedImage(result.deletedImageSize, result.addedImageSize, 1);
    view.viewMode = VLDiffImageViewMode::TwoUp;
    view.update();
    QElapsedTimer paintTimer;
    paintTimer.start();
    // grab() paints into a pixmap, so the view needs no window on screen. The second grab follows
    // with nothing changed, and shows what a repaint costs.
    const QPixmap painted = view.grab();
    const double paint = double(paintTimer.nsecsElapsed()) / 1e6;
    paintTimer.restart();
    view.grab();
    const double repaint = double(paintTimer.nsecsElapsed()) / 1e6;
    std::printf("decode on the queue: %.0f ms; first Two-Up paint %.0f ms, again %.1f ms; "
                "value to painted %.0f ms, %.0f ms beyond the decodes alone\n",
                render, paint, repaint, render + paint, render + paint - decodes);
    // The expected size is 96,000,000 bytes over 1,048,576, printed as 92 MB.
    std::printf("peak memory: %.0f MB (two decoded pictures are %.0f MB)\n", peakMegabytes(),
                2.0 * 4000 * 3000 * 4 / (1024 * 1024));

    // Even rows have the old picture on both sides, odd rows the new one against the old. They are
    // built before the timer restarts, so only the heights are timed.
    QList<VLDiffImageDataPtr> values;
    for (int i = 0; i < 200; ++i)
        values.append(
            VLDiffImageData::diffImageData({.data = i % 2 ? *newSide : *oldSide}, {.data = *oldSide}));
    timer.restart();
    int total = 0;
    for (const VLDiffImageDataPtr& value : values)
        total += VLDiffImageViewController::heightForData(value, 600);
    std::printf("200 row heights from headers: %.1f ms (sum %d)\n", double(timer.nsecsElapsed()) / 1e6,
                total);

    VLCompareToolLoader& loader = VLCompareToolLoader::sharedInstance();
    // The shipped definitions, as the build copies them beside the application.
    loader.setSearchPaths(
        {QCoreApplication::applicationDirPath() + QStringLiteral("/../src/app/CompareTools")});
    timer.restart();
    loader.reloadCompareToolConfigurations();
    std::printf("definitions load: %.2f ms for %lld tools\n", double(timer.nsecsElapsed()) / 1e6,
                qlonglong(loader.allCompareToolsSortedByName().size()));

    // A tool that ends at once: what a launch costs beyond git's own difftool.
    folder.writeFile("repo/noise.png", before);
    // The picture just written back differs from the index, which gives difftool one file to open.
    // --local keeps the setting in this repository's own config.
    ZODivRepositoryCommand::outputOfRun(repository,
                                        GitArguments{"config", "--local", "difftool.bench.cmd", "true"},
                                        ZODivRepositoryCommand::Scope::GitDirectory, &error);
    timer.restart();
    ZODivDiffTool(repository, "bench").launchWithRevisions({}, {"noise.png"}, 0, nullptr, &error);
    const double launch = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    // Without --no-prompt git could ask before opening the tool and wait for an answer.
    ZODivRepositoryCommand::outputOfRun(repository, GitArguments{"difftool", "--no-prompt", "--tool=bench"},
                                        ZODivRepositoryCommand::Scope::WorkingTree, &error);
    std::printf("launch to tool end: %.0f ms; plain git difftool: %.0f ms\n", launch,
                double(timer.nsecsElapsed()) / 1e6);
    return 0;
}

// The search of the disk for repositories against `find DIR -name .git -prune`, on a tree of
// 100,000 folders holding 500 repositories (generated once into VELTO_BENCH_DIR or the temporary
// folder), with a warm cache, median of 5; and how long a walk takes to end once it is stopped.
// Prints figures; asserts nothing.
#include "VLGitRepositoryFolderWalker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

constexpr int TopFolders = 100;
constexpr int MiddleFolders = 100;
constexpr int LeafFolders = 10;
constexpr int RepositoryEvery = 200; // of the 100,000 leaves: 500 repositories

// Returns the root of the tree, building it only when the marker file is absent. The marker does
// not record the sizes, so after a change to the constants above the old tree must be deleted for
// the new sizes to take effect.
QString generatedTree()
{
    const QString base = qEnvironmentVariableIsSet("VELTO_BENCH_DIR") ? qEnvironmentVariable("VELTO_BENCH_DIR")
                                                                       : QDir::tempPath();
    const QString root = QDir(base).filePath(QStringLiteral("velto-bench-finder-tree"));
    const QString done = QDir(root).filePath(QStringLiteral(".complete"));
    if (QFile::exists(done))
        return root;
    // Without the marker, whatever is there may be a half-made tree from a stopped run, so it is
    // cleared first.
    QDir(root).removeRecursively();
    // Counts through all three loops without a reset, which spreads the repositories evenly: leaf
    // 0 is t0/m0/l0, leaf 200 is t0/m20/l0, and the last is leaf 99,800.
    int leaf = 0;
    for (int top = 0; top < TopFolders; ++top)
        for (int middle = 0; middle < MiddleFolders; ++middle)
            for (int index = 0; index < LeafFolders; ++index, ++leaf) {
                const QString folder = QStringLiteral("%1/t%2/m%3/l%4").arg(root).arg(top).arg(middle).arg(index);
                if (leaf % RepositoryEvery != 0) {
                    QDir().mkpath(folder);
                    continue;
                }
                // mkpath makes missing parents too, so the leaf folder and .git come with it.
                QDir().mkpath(folder + QStringLiteral("/.git/objects"));
                QDir().mkpath(folder + QStringLiteral("/.git/refs"));
                for (const char* name : {"HEAD", "config"}) {
                    QFile file(folder + QStringLiteral("/.git/") + QLatin1String(name));
                    if (file.open(QIODevice::WriteOnly))
                        file.write(name[0] == 'H' ? "ref: refs/heads/main\n" : "[core]\n");
                }
            }
    // Written last, as its presence vouches for everything above.
    QFile marker(done);
    if (marker.open(QIODevice::WriteOnly))
        marker.write("1");
    return root;
}

// With 5 rounds the result is sample 2 of the sorted times; an even number of rounds gives the
// upper of the two middle ones. At least one round is needed, as an empty list has no middle.
template <typename Work> double medianMilliseconds(int rounds, const Work& work)
{
    std::vector<qint64> nanoseconds;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        nanoseconds.push_back(timer.nsecsElapsed());
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    return double(nanoseconds[nanoseconds.size() / 2]) / 1e6;
}

} // namespace

int main()
{
    const QString root = generatedTree();
    // The root is passed as bytes in the file system's encoding. This one walker serves all the
    // walks below, including those on other threads.
    const VLGitRepositoryFolderWalker walker({QFile::encodeName(root)}, {}, 0);
    qsizetype candidates = 0;
    qint64 folders = 0;
    const auto walk = [&] {
        // The callback adds up batches, so the count restarts with each walk; otherwise the
        // warming walk and the five timed ones would be summed.
        candidates = 0;
        std::atomic_bool cancelled = false;
        folders = walker.walk(cancelled, [&](const QList<QByteArray>& found) { candidates += found.size(); });
    };
    qsizetype findCount = 0;
    const auto find = [&] {
        // The time for find includes starting the process and collecting its output. It prints one
        // path per line, so newlines are counted, and -prune keeps it from descending into each
        // .git.
        QProcess process;
        process.start(QStringLiteral("find"), {root, QStringLiteral("-name"), QStringLiteral(".git"),
                                               QStringLiteral("-prune")});
        process.waitForFinished(-1);
        findCount = process.readAllStandardOutput().count('\n');
    };
    walk();
    find(); // warm the cache
    const double walking = medianMilliseconds(5, walk);
    const double finding = medianMilliseconds(5, find);
    std::printf("walk: %.1f ms for %lld folders, %lld candidates\n", walking, qlonglong(folders), qlonglong(candidates));
    std::printf("find -name .git -prune: %.1f ms, %lld found\n", finding, qlonglong(findCount));
    std::printf("ratio walk / find: %.2f\n", walking / finding);

    // Stopped 20 ms into a walk: the time from the stop to the walk's end.
    std::vector<double> stops;
    for (int round = 0; round < 5; ++round) {
        // Each round has its own flag, which the thread holds by reference; the join must
        // therefore come before the round's scope ends.
        std::atomic_bool cancelled = false;
        QElapsedTimer sinceStop;
        std::thread thread([&] { walker.walk(cancelled, [](const QList<QByteArray>&) {}); });
        // Lets the walk get under way. Should it end within this time, the round measures little
        // more than the join.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        sinceStop.start();
        cancelled = true;
        // The join returns once the walk has returned, so the time read next covers the walk
        // noticing the flag and unwinding.
        thread.join();
        stops.push_back(double(sinceStop.nsecsElapsed()) / 1e6);
    }
    std::sort(stops.begin(), stops.end());
    std::printf("stop to end of walk: median %.3f ms, worst %.3f ms\n", stops[stops.size() / 2], stops.back());
    return 0;
}

// Figures of the palette and quick open: a repository of 50,000 files and 5,000 branches behind
// 1,000 commits; the first listing of the tree (to its first rows and to all of them) against
// `git ls-tree -r -z HEAD` alone, each keystroke's filter of the kept listing and the cheap reload
// of the palette's rows (p95), the message search against `git log -n 100 --grep` alone and against
// its own git command, and quick open's keystroke over 50,000 stored repositories (filter, list
// diff and the table's row steps, p95).
#include "BenchGitRunLog.h"
#include "ManagedObjectContext.h"
#include "RefBench.h"
#include "TemporaryRepository.h"
#include "VLGitBranchManager.h"
#include "VLGitRepository.h"
#include "VLQuickActionCommitObjectItemLoader.h"
#include "VLQuickActionConfiguration.h"
#include "VLQuickActionItemController.h"
#include "VLQuickActionItemControllerDelegate.h"
#include "VLQuickActionTreeEntryItemLoader.h"
#include "VLQuickOpenItemController.h"
#include "VLQuickOpenItemControllerDelegate.h"
#include "VLQuickOpenItemListModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

constexpr int FileCount = 50000;
constexpr int BranchCount = 5000;
constexpr int CommitCount = 1000;
constexpr int RepositoryCount = 50000;
const QStringList Keystrokes = {"f",      "fi", "fil", "file", "file1", "file12", "file1",
                                "file",   "fi", "d",   "di",   "dir",   "dir4",   "dir4/",
                                "dir4/s", "s",  "su",  "sub",  "sub3",  "sub"};

// The first `git` on the path, so that the figures are those of the git the palette runs.
qint64 timeGit(const QString& path, const QStringList& arguments)
{
    QElapsedTimer timer;
    timer.start();
    QProcess git;
    git.setWorkingDirectory(path);
    git.start(QStringLiteral("git"), arguments);
    git.waitForFinished(600000);
    git.readAllStandardOutput();
    return timer.nsecsElapsed();
}

class Rows : public VLQuickActionItemControllerDelegate {
public:
    void quickActionItemControllerDidReload(VLQuickActionItemController&) override { updated = true; }
    void quickActionItemControllerDidUpdate(VLQuickActionItemController&) override { updated = true; }
    bool updated = false;
};

// Applies every step to the quick-open table's model, as the panel does.
class Table : public VLQuickOpenItemControllerDelegate {
public:
    void quickOpenItemControllerDidReloadItems(VLQuickOpenItemController& controller) override
    {
        model.reloadItems(controller.items());
    }
    void quickOpenItemControllerWillChangeItems(VLQuickOpenItemController&) override {}
    void quickOpenItemControllerDidDeleteItemsAtIndexes(VLQuickOpenItemController&,
                                                        const QList<qsizetype>& indexes) override
    {
        model.deleteItemsAtIndexes(indexes);
    }
    void quickOpenItemControllerDidInsertItemsAtIndexes(VLQuickOpenItemController& controller,
                                                        const QList<qsizetype>& indexes) override
    {
        model.insertItemsAtIndexes(indexes, controller.items());
    }
    void quickOpenItemControllerDidMoveItemAtIndex(VLQuickOpenItemController&, qsizetype from,
                                                   qsizetype to) override
    {
        model.moveItem(from, to);
    }
    void quickOpenItemControllerDidChangeItems(VLQuickOpenItemController&) override {}
    VLQuickOpenItemListModel model;
};

// The machine's load beside the figures: on a busy machine every ratio to git moves.
void printLoadAverage(const char* when)
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (file.open(QIODevice::ReadOnly))
        std::printf("load average %s: %s", when, file.readLine().constData());
}

// The median and 95th percentile of the ratios of rounds, each pairing the measured run with a
// reference run just before it.
void printRatios(const char* label, int rounds, const std::function<qint64()>& measured,
                 const std::function<qint64()>& reference)
{
    std::vector<double> ratios;
    for (int round = 0; round < rounds; ++round) {
        const qint64 denominator = reference();
        ratios.push_back(double(measured()) / double(denominator));
    }
    std::printf("%-52s %9.2f x median, %.2f x p95 of %d\n", label, benchPercentile(ratios, 0.5),
                benchPercentile(ratios, 0.95), rounds);
}

// One cycle of the loader; its time until the handler, and until its first rows (interim or not).
qint64 timeLoad(VLQuickActionObjectItemLoader& loader, const std::shared_ptr<VLGitRepository>& record,
                const QString& text, qint64* firstRows = nullptr)
{
    QElapsedTimer timer;
    timer.start();
    std::optional<qint64> first;
    loader.setInterimItemsHandler([&](const auto& rows) {
        if (!first && !rows.isEmpty())
            first = timer.nsecsElapsed();
    });
    loader.cancel();
    loader.setRepository(record);
    loader.setSearchString(text);
    loader.update();
    bool delivered = false;
    loader.reloadWithCompletionHandler([&](const auto&, const ErrorPtr&) { delivered = true; });
    pumpMainQueueUntil([&] { return delivered; }, 600000);
    const qint64 elapsed = timer.nsecsElapsed();
    loader.setInterimItemsHandler(nullptr);
    if (firstRows)
        *firstRows = first.value_or(elapsed);
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    RefBench bench(52);
    if (!bench.open())
        return 1;
    VLQuickActionConfiguration configuration;
    configuration.configure();

    TemporaryRepository folders;
    QByteArray stream;
    for (int mark = 1; mark <= CommitCount; ++mark) {
        stream += "commit refs/heads/main\nmark :" + QByteArray::number(mark) +
                  "\ncommitter Bench <b@example.com> " + QByteArray::number(1700000000 + mark) +
                  " +0000\ndata <<EOM\nCommit " + QByteArray::number(mark) + "\nEOM\n";
        if (mark > 1)
            stream += "from :" + QByteArray::number(mark - 1) + '\n';
        if (mark == CommitCount)
            for (int file = 0; file < FileCount; ++file)
                stream += "M 100644 inline dir" + QByteArray::number(file % 50) + "/sub" +
                          QByteArray::number(file % 7) + "/file" + QByteArray::number(file) +
                          ".txt\ndata 2\nx\n";
        stream += '\n';
    }
    const QString path = folders.makeRepositoryFromFastImport(stream);
    QByteArray updates;
    for (int branch = 0; branch < BranchCount; ++branch)
        updates += "create refs/heads/topic/feature-" + QByteArray::number(branch) + " refs/heads/main\n";
    if (!RefBench::runGit(path, {"update-ref", "--stdin"}, updates) ||
        !RefBench::runGit(path, {"checkout", "-q", "main"}))
        return 1;
    const auto record = bench.recordForRepositoryAtPath(path);
    if (!record)
        return 1;
    auto branches = VLGitBranchManager::managerWithRepository(record);
    bench.reload(*branches, "reload of 5,000 branches into the model");

    // The first listing, by a loader made anew each round (and so a history manager without cache),
    // filtered as git lists it: its first rows, then all of them ranked.
    const auto listTree = [&](bool firstRowsOnly) {
        const auto loader = std::make_shared<VLQuickActionTreeEntryItemLoader>();
        qint64 firstRows = 0;
        const qint64 allRows = timeLoad(*loader, record, QStringLiteral("file"), &firstRows);
        return firstRowsOnly ? firstRows : allRows;
    };
    const auto gitListing = [&] { return timeGit(path, {"ls-tree", "-r", "-z", "HEAD"}); };
    printLoadAverage("before the tree listing");
    printRatios(
        "first tree listing, first rows / git ls-tree -r -z HEAD", 11, [&] { return listTree(true); },
        gitListing);
    printRatios(
        "first tree listing, all rows / git ls-tree -r -z HEAD", 11, [&] { return listTree(false); },
        gitListing);

    // Past 5,000 entries the filter runs on a worker: a keystroke costs the main thread only its
    // start, and the rows follow.
    const auto files = std::make_shared<VLQuickActionTreeEntryItemLoader>();
    timeLoad(*files, record, QStringLiteral("f"));
    std::vector<double> keystrokes;
    std::vector<double> filters;
    for (int round = 0; round < 5; ++round)
        for (const QString& text : Keystrokes) {
            QElapsedTimer timer;
            timer.start();
            files->cancel();
            files->setSearchString(text);
            files->update();
            bool delivered = false;
            files->reloadWithCompletionHandler([&](const auto&, const ErrorPtr&) { delivered = true; });
            keystrokes.push_back(double(timer.nsecsElapsed()));
            pumpMainQueueUntil([&] { return delivered; }, 600000);
            filters.push_back(double(timer.nsecsElapsed()));
        }
    bench.printFigure("tree filter keystroke on the main thread, p95",
                      qint64(benchPercentile(keystrokes, 0.95)));
    bench.printFigure("tree filter of 50,000 entries to its rows, median",
                      qint64(benchPercentile(filters, 0.5)));
    bench.printFigure("tree filter of 50,000 entries to its rows, p95",
                      qint64(benchPercentile(filters, 0.95)));
    printLoadAverage("after the tree filter");

    std::vector<double> sorts;
    for (int round = 0; round < 20; ++round) {
        QElapsedTimer timer;
        timer.start();
        record->allBranchesSortedByRelevance();
        sorts.push_back(double(timer.nsecsElapsed()));
    }
    bench.printFigure("5,000 branches by relevance (in the reload), p95",
                      qint64(benchPercentile(sorts, 0.95)));

    VLQuickActionItemController controller(std::make_shared<VLQuickActionConfiguration>(configuration));
    Rows rows;
    controller.setDelegate(&rows);
    controller.setRepository(record);
    std::vector<double> reloads;
    for (int round = 0; round < 5; ++round)
        for (const QString& text : Keystrokes) {
            QElapsedTimer timer;
            timer.start();
            rows.updated = false;
            controller.setSearchString(text);
            controller.reload();
            pumpMainQueueUntil([&] { return rows.updated; }, 600000);
            reloads.push_back(double(timer.nsecsElapsed()));
        }
    bench.printFigure("cheap reload with 5,000 branches, p95", qint64(benchPercentile(reloads, 0.95)));

    const auto commits = std::make_shared<VLQuickActionCommitObjectItemLoader>();
    const double searchRatio =
        RefBench::medianRatio([&] { return timeLoad(*commits, record, QStringLiteral("Commit 5")); },
                              [&] {
                                  return timeGit(path, {"log", "-n", "100", "--grep=Commit 5", "HEAD"});
                              });
    bench.printRatio("message search / git log -n 100 --grep", searchRatio);
    // The same search's own git command: what the palette adds beside git itself.
    const QString format = QStringLiteral("--format=%H%x00%h%x00%T%x00%P%x00%an%x00%ae%x00%at%x00%cn%x00%ce"
                                          "%x00%ct%x00%x00%B");
    QStringList paletteLog = QStringLiteral("--literal-pathspecs log -z --no-color --no-show-signature "
                                            "--no-decorate --encoding=UTF-8 --max-count=100 "
                                            "--no-follow --basic-regexp")
                                 .split(QLatin1Char(' '));
    paletteLog << format << QStringLiteral("--grep=Commit 5") << QStringLiteral("--end-of-options")
               << QStringLiteral("HEAD");
    bench.printRatio(
        "message search / its own git log alone",
        RefBench::medianRatio([&] { return timeLoad(*commits, record, QStringLiteral("Commit 5")); },
                              [&] { return timeGit(path, paletteLog); }));

    // Quick open over 50,000 stored repositories.
    auto& context = *ManagedObjectContext::mainContext();
    for (int index = 0; index < RepositoryCount; ++index) {
        auto repository = VLGitRepository::repositoryWithFileURL(
            QUrl::fromLocalFile(
                QStringLiteral("/home/user/Projects/group%1/project%2").arg(index % 100).arg(index)),
            context);
        repository->setValid(true);
    }
    if (!context.save(nullptr))
        return 1;
    VLQuickOpenItemController quickOpen(ManagedObjectContext::mainContext());
    Table table;
    quickOpen.setDelegate(&table);
    QElapsedTimer reloadTimer;
    reloadTimer.start();
    quickOpen.reload();
    bench.printFigure("quick open reload of 50,000 repositories", reloadTimer.nsecsElapsed());
    const QStringList patterns = {"p",        "pr",   "pro",    "proj",  "project1", "project12",
                                  "project1", "proj", "group4", "group", "g",        ""};
    const auto typePatterns = [&] {
        std::vector<double> keystrokes;
        for (int round = 0; round < 3; ++round)
            for (const QString& pattern : patterns) {
                QElapsedTimer timer;
                timer.start();
                quickOpen.setSearchPattern(pattern);
                keystrokes.push_back(double(timer.nsecsElapsed()));
            }
        return qint64(benchPercentile(keystrokes, 0.95));
    };
    bench.printFigure("quick open keystroke over 50,000 records, p95", typePatterns());
    // The window reloads each time it shows, over the rows it showed before.
    reloadTimer.restart();
    quickOpen.reload();
    bench.printFigure("quick open reload over the rows shown before", reloadTimer.nsecsElapsed());
    bench.printFigure("quick open keystroke once shown again, p95", typePatterns());
    std::printf("rows after the last pattern: %d\n", table.model.rowCount());
    printLoadAverage("at the end");
    return 0;
}

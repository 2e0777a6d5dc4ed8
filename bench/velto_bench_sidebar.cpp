// Figures of the repository sidebar over 20,000 branches and 2,000 tags in folders, in a main
// window as the user opens it: the first show (refs loaded into the model, the item tree built,
// the outline's first paint), each frame while scrolling the expanded branches a page at a time and
// while expanding folders, and, after one branch moved or was added, the time from the model's
// update to the outline showing it (section reload and outline update; an upper bound, since the
// other views' observers run in that span too), as median and p95.
#include "BenchGitRunLog.h"
#include "BenchWindowApplication.h"
#include "MainQueuePump.h"
#include "RefBench.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitRepository.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLRepositorySidebarItem.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositorySidebarViewController.h"
#include "VLRepositoryViewController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QScrollBar>
#include <QTreeView>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

// Divides evenly by the folder size: 20000 / 200 gives the 100 folders team0 to team99, and 2000 /
// 100 gives 20 tag folders. The loops and the printed folder counts rely on these whole divisions.
constexpr int BranchCount = 20000;
constexpr int BranchesPerFolder = 200;
constexpr int TagCount = 2000;
constexpr int TagsPerFolder = 100;
constexpr int Rounds = 20;

// Callers trim the output before using it as a hash, because rev-parse ends its line with a
// newline.
QByteArray git(const QString& path, const QStringList& arguments, const QByteArray& input = {})
{
    QByteArray output;
    RefBench::runGit(path, arguments, input, &output);
    return output;
}

// The index stays in the last part of the name, so names are unique across folders as well as
// within one: 450 gives team2/topic450.
QString branchName(int index)
{
    return QStringLiteral("team%1/topic%2").arg(index / BranchesPerFolder).arg(index);
}

// Notes the first paint of the outline's rows once armed.
class PaintWatcher : public QObject {
public:
    // Null until the caller arms the watcher. Until then the filter lets paints pass unrecorded.
    QWidget* viewport = nullptr;
    // Zero means no paint yet, and it is also what keeps later paints from overwriting the first.
    qint64 paintedAt = 0;

protected:
    // Runs before the viewport handles the event, so the time noted is the start of the paint, not
    // its end. Returning false lets the event go on to its widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && viewport && watched == viewport && !paintedAt)
            paintedAt = BenchGitRunLog::realtimeNanoseconds();
        return false;
    }
};

double milliseconds(qint64 nanoseconds)
{
    return double(nanoseconds) / 1e6;
}

void printFrames(const char* label, const std::vector<double>& frames)
{
    double worst = 0;
    for (const double frame : frames)
        worst = std::max(worst, frame);
    std::printf("%-44s %zu frames: median %.2f ms, p95 %.2f ms, max %.2f ms\n", label, frames.size(),
                benchPercentile(frames, 0.5), benchPercentile(frames, 0.95), worst);
}

// A synchronous repaint of the outline's rows, as one frame.
double frame(QTreeView& outline, const std::function<void()>& change)
{
    QElapsedTimer timer;
    timer.start();
    change();
    outline.viewport()->repaint();
    return milliseconds(timer.nsecsElapsed());
}

} // namespace

int main(int argc, char** argv)
{
    // Folders by "/", as the application's defaults have it.
    BenchWindowApplication application(argc, argv);
    if (!application.open())
        return 1;
    TemporaryRepository folders;
    const QString path = folders.makeRepository(QStringLiteral("repo"));
    // The hash all the branches and tags start from. It is read before the second commit, which
    // gives the rounds below another commit to point a branch at.
    const QByteArray head = git(path, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}).trimmed();
    folders.writeFile(QStringLiteral("repo/second.txt"), "second\n");
    folders.commitAll(QStringLiteral("repo"), QStringLiteral("second"));
    const QByteArray second = git(path, {QStringLiteral("rev-parse"), QStringLiteral("HEAD")}).trimmed();
    // One update-ref process takes all 22,000 refs from its standard input, a line each, instead
    // of one process per ref.
    QByteArray input;
    for (int i = 0; i < BranchCount; ++i)
        input += "update refs/heads/" + branchName(i).toUtf8() + ' ' + head + '\n';
    for (int i = 0; i < TagCount; ++i)
        input += QStringLiteral("update refs/tags/release%1/v%2 ").arg(i / TagsPerFolder).arg(i).toUtf8() +
                 head + '\n';
    git(path, {QStringLiteral("update-ref"), QStringLiteral("--stdin")}, input);

    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    if (!record || !context.save(nullptr))
        return 1;

    // First show: from the window's request to the outline's first paint with every branch row.
    PaintWatcher watcher;
    // Installed on the application, so it sees the events of every widget, including an outline
    // that does not exist yet.
    qApp->installEventFilter(&watcher);
    const qint64 begin = BenchGitRunLog::realtimeNanoseconds();
    auto& manager = VLMainWindowControllerManager::sharedManager();
    // The repository is shown before the sidebar is fetched, since the chain of calls below
    // dereferences the repository's view controller.
    const auto controller = manager.createOrReuseWindowControllerForRepository(record, nullptr);
    controller->showRepository(record);
    controller->showWindow();
    auto& sidebar = dynamic_cast<VLRepositorySidebarViewController&>(
        *controller->mainContentViewController().repositoryViewController()->sidebarViewController());
    auto& outline = static_cast<QTreeView&>(*sidebar.outlineView());
    // Pumping lets the load's main queue work run while this waits. The comparison is "at least"
    // because the repository can hold a branch of its own beside the 20,000.
    pumpMainQueueUntil([&] { return record->allBranches().size() >= BranchCount; }, 600000);
    const qint64 loaded = BenchGitRunLog::realtimeNanoseconds();
    // The branch with the highest index, team99/topic19999, stands for the whole tree: once its
    // item is found, the tree counts as built. The controller is tested first, as it may still be
    // null.
    const QString lastBranch = branchName(BranchCount - 1);
    pumpMainQueueUntil(
        [&] {
            return sidebar.sidebarItemsController() &&
                   sidebar.sidebarItemsController()->branchItemForRefName(lastBranch) != nullptr;
        },
        600000);
    const qint64 built = BenchGitRunLog::realtimeNanoseconds();
    // Armed only now, so paints of the outline before its rows were there do not count. The
    // update() asks for a fresh paint, in case the rows were already drawn and nothing else would
    // cause one.
    watcher.viewport = outline.viewport();
    outline.viewport()->update();
    pumpMainQueueUntil([&] { return watcher.paintedAt != 0; }, 60000);
    std::printf("first show, %d branches in %d folders and %d tags in %d folders:\n", BranchCount,
                BranchCount / BranchesPerFolder, TagCount, TagCount / TagsPerFolder);
    // The three stages follow on from each other on one clock, so they add up to the total.
    std::printf("  refs loaded into the model                  %.1f ms\n", milliseconds(loaded - begin));
    std::printf("  item tree built and in the outline          %.1f ms\n", milliseconds(built - loaded));
    std::printf("  first paint of the outline                  %.1f ms\n",
                milliseconds(watcher.paintedAt - built));
    std::printf("  total                                       %.1f ms\n",
                milliseconds(watcher.paintedAt - begin));

    // Expanding: the branches' group, then one folder after another; scrolling a page at a time.
    controller->mainWindow()->resize(1200, 800);
    drainMainQueue();
    std::vector<double> expanding;
    const QModelIndex branches =
        sidebar.indexForIdentifier(sidebar.sidebarItemsController()->branchesGroupItem()->identifier());
    expanding.push_back(frame(outline, [&] { outline.expand(branches); }));
    // Every fifth folder, 0 to 95, makes 20 folders and 4,000 branch rows. A folder is reached
    // through its first branch: folder 5 starts at index 1000, team5/topic1000, whose parent index
    // is the folder.
    for (int folder = 0; folder < BranchCount / BranchesPerFolder; folder += 5) {
        const auto* item =
            sidebar.sidebarItemsController()->branchItemForRefName(branchName(folder * BranchesPerFolder));
        const QModelIndex folderIndex =
            item ? sidebar.indexForIdentifier(item->identifier()).parent() : QModelIndex();
        if (folderIndex.isValid())
            expanding.push_back(frame(outline, [&] { outline.expand(folderIndex); }));
    }
    printFrames("expanding the group and 20 folders", expanding);
    std::vector<double> scrolling;
    QScrollBar& bar = *outline.verticalScrollBar();
    // The maximum is read again on each pass. The limit of 400 frames bounds the run, and ends the
    // loop even if the page step were 0.
    for (int value = 0; value <= bar.maximum() && scrolling.size() < 400; value += bar.pageStep())
        scrolling.push_back(frame(outline, [&] { bar.setValue(value); }));
    printFrames("scrolling a page at a time", scrolling);

    // One branch moved, then one added: the model's update to the outline showing it.
    const auto branchManager = VLGitBranchManager::managerWithRepository(record);
    // Starts a reload and returns the time from its completion handler to the moment shown()
    // holds, so reading the refs from git is not counted. The handler writes to locals by
    // reference, so the wait for done has to come before the return.
    const auto untilShown = [&](const std::function<bool()>& shown) {
        std::atomic<bool> done = false;
        qint64 updated = 0;
        branchManager->reloadWithCompletionHandler([&](const auto&) {
            // Written before done is set, so the time is in place once the waiting side reads done
            // as true.
            updated = BenchGitRunLog::realtimeNanoseconds();
            done = true;
        });
        pumpMainQueueUntil([&] { return done.load(); }, 600000);
        pumpMainQueueUntil(shown, 60000);
        const double elapsed = milliseconds(BenchGitRunLog::realtimeNanoseconds() - updated);
        // Finishes work still queued, so that it does not run inside the next measurement.
        drainMainQueue();
        return elapsed;
    };
    std::vector<double> moved, added;
    for (int round = 0; round < Rounds; ++round) {
        // Steps of 997 pick a different branch in a different folder each round: 0, then 997 in
        // team4, then 1994 in team9.
        const QString name = branchName(round * 997 % BranchCount);
        const QByteArray target = round % 2 == 0 ? second : head;
        git(path, {QStringLiteral("update-ref"), QStringLiteral("refs/heads/") + name,
                   QString::fromLatin1(target)});
        moved.push_back(untilShown([&] {
            const auto* item = sidebar.sidebarItemsController()->branchItemForRefName(name);
            return item && item->ref() && item->ref()->commitHash().toLatin1() == target;
        }));
        // Rounds 0 to 19 name folders that already exist, so a row is added to a folder rather
        // than a new folder. "new" keeps the name apart from the "topic" ones.
        const QString newName = QStringLiteral("team%1/new%2").arg(round).arg(round);
        git(path, {QStringLiteral("update-ref"), QStringLiteral("refs/heads/") + newName,
                   QString::fromLatin1(head)});
        // Asks for a valid index in the outline as well as an item, so an item in the tree alone
        // does not end the measurement.
        added.push_back(untilShown([&] {
            const auto* item = sidebar.sidebarItemsController()->branchItemForRefName(newName);
            return item && sidebar.indexForIdentifier(item->identifier()).isValid();
        }));
    }
    std::printf("one branch moved, model update to outline:    median %.2f ms, p95 %.2f ms\n",
                benchPercentile(moved, 0.5), benchPercentile(moved, 0.95));
    std::printf("one branch added, model update to outline:    median %.2f ms, p95 %.2f ms\n",
                benchPercentile(added, 0.5), benchPercentile(added, 0.95));
    // The windows close while the record, the application and the temporary repository still
    // exist. Draining then runs what the closing queued.
    manager.closeAllWindows();
    drainMainQueue();
    return 0;
}

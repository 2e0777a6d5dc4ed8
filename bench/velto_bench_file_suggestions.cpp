// Figures of the History's file suggestions over a tree of many files (one commit made by
// `git fast-import`, folders of a few levels): the first load (the tree listed once), then each
// keystroke from the typed text to the ranked rows delivered on the main thread, as median and 95th
// percentile, beside `git ls-tree -r` alone. VELTO_BENCH_FILES sets the number of files (100,000 by
// default). Prints figures only.
#include "BenchStore.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLGitRefsManagers.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLHistoryFileAutocompleteItemController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>

namespace {

// Builds the fast-import stream as one commit. The remainders by 97 and 13 spread the files over
// up to 1,261 folders; file 100, for instance, lands in src/module3/part9/file100.cpp. The fixed
// date and contents give the same tree and commit for the same count.
QByteArray treeStream(int fileCount)
{
    // The number after data is an exact byte count: 5 covers "tree" and its newline. Changing the
    // message means changing the count.
    QByteArray stream =
        "commit refs/heads/main\nmark :1\ncommitter Bench <bench@example.com> 1700000000 +0000\n"
        "data 5\ntree\n";
    for (int file = 0; file < fileCount; ++file) {
        const QByteArray path = "src/module" + QByteArray::number(file % 97) + "/part" +
                                QByteArray::number(file % 13) + "/file" + QByteArray::number(file) + ".cpp";
        // Two bytes, "x" and a newline, then the optional newline that closes the data. All files
        // share these contents, so git stores one blob however many paths there are.
        stream += "M 644 inline " + path + "\ndata 2\nx\n\n";
    }
    return stream + "\n";
}

// Takes the list by value, so sorting leaves the caller's order alone. The position is rounded
// down and held at the last element: for 23 values, 0.95 gives 21.85 and so index 21. The list
// must not be empty.
double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min<qsizetype>(values.size() - 1, qsizetype(fraction * double(values.size()))));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // An unset variable, or one that isn't a number, reads as 0 and so falls back to the default,
    // as a negative one does.
    const int fileCount = qEnvironmentVariableIntValue("VELTO_BENCH_FILES") > 0
                              ? qEnvironmentVariableIntValue("VELTO_BENCH_FILES")
                              : 100000;
    BenchStore store;
    if (!store.open())
        return 1;
    TemporaryRepository temp;
    QElapsedTimer timer;
    timer.start();
    const QString path = temp.makeRepositoryFromFastImport(treeStream(fileCount));
    // The stream only creates refs/heads/main, so HEAD is pointed there whatever branch name git
    // gives new repositories by default.
    temp.git({"symbolic-ref", "HEAD", "refs/heads/main"}, "repo");
    std::printf("tree of %d files made in %.2f s\n", fileCount, timer.elapsed() / 1000.0);
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    ErrorPtr error;
    context.save(&error);
    // The record learns its branches as the window's first reload does.
    VLGitRefsManagers::install();
    bool reloaded = false;
    // The completion sets a local flag by reference, and the pump below runs the main queue until
    // it is set, since the reload reports back later.
    VLGitRepositoryController::sharedControllerForRepository(repository)
        ->reloadWithOptions(VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
    pumpMainQueueUntil([&] { return reloaded; }, 120000);

    QList<double> lsTree;
    for (int run = 0; run < 3; ++run) {
        QProcess git;
        // The time covers starting the process and reading all of its output, so it is the floor
        // for any listing that runs git.
        timer.restart();
        git.start(QStringLiteral("git"), {"-C", path, "ls-tree", "-r", "-z", "--full-tree", "HEAD"});
        git.waitForFinished(-1);
        git.readAllStandardOutput();
        lsTree.append(timer.nsecsElapsed() / 1e6);
    }

    VLHistoryFileAutocompleteItemController files;
    files.setRepository(repository);
    bool delivered = false;
    // Times one request from the reload to its delivered rows. The flag is cleared first, so the
    // pump can't stop on the previous text's delivery. The pump may also give up without one; the
    // text is then reported and the time waited is still returned.
    const auto typeText = [&](const QString& text) {
        delivered = false;
        files.setSearchPattern(text);
        QElapsedTimer keystroke;
        keystroke.start();
        files.reloadWithCompletionHandler([&](const QList<VLAutocompleteItemPtr>&) { delivered = true; });
        pumpMainQueueUntil([&] { return delivered; }, 60000);
        if (!delivered)
            std::printf("  (no rows delivered for \"%s\")\n", qPrintable(text));
        return keystroke.nsecsElapsed() / 1e6;
    };
    // Stops before measuring if the reload above left the record without a current branch.
    if (!repository->headBranch()) {
        std::printf("the record has no current branch\n");
        return 1;
    }
    // Has to be the first request, so that the listing of the tree falls into this figure and not
    // into those of the later keystrokes.
    const double firstLoad = typeText(QStringLiteral("f"));
    const qsizetype firstRows = files.items().size();
    QList<double> keystrokes;
    qsizetype rows = 0;
    // Each text is typed a character at a time, which makes 11 + 9 + 3 = 23 requests. No path in
    // the tree contains a "z", so the last text measures a search that finds no such letter.
    for (const QString& text :
         {QStringLiteral("file123.cpp"), QStringLiteral("mod5part7"), QStringLiteral("zzz")}) {
        for (int length = 1; length <= text.size(); ++length)
            keystrokes.append(typeText(text.left(length)));
        // Overwritten after each text, so the printed count belongs to the last one.
        rows = files.items().size();
    }
    std::printf("git ls-tree -r alone: median %.1f ms\n", percentile(lsTree, 0.5));
    std::printf("first load (tree listed, \"f\" ranked, %lld rows): %.1f ms\n", qlonglong(firstRows),
                firstLoad);
    std::printf(
        "each later keystroke: median %.1f ms, p95 %.1f ms (%lld keystrokes; %lld rows for the last text)\n",
        percentile(keystrokes, 0.5), percentile(keystrokes, 0.95), qlonglong(keystrokes.size()),
        qlonglong(rows));
    return 0;
}

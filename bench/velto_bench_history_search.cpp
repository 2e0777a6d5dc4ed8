// Figures of the toolbar search over a History of many loaded commits (made by `git fast-import`):
// each keystroke in the window's search field, from the key to the token saved, the History told and
// the popup's rows made from the loaded subjects, as median and 95th percentile, beside
// `git log -n 8 -E --grep` alone for the same texts (what a suggestion from git would cost). Texts
// that match many commits, a few and none. VELTO_BENCH_COMMITS sets the number of commits (200,000
// by default). Prints figures only.
#include "BenchStore.h"
#include "FastImportHistory.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "VLAutocompleteWindowController.h"
#include "VLGitRepository.h"
#include "VLHistoryItemController.h"
#include "VLHistorySearchScopeConfiguration.h"
#include "VLSearchController.h"
#include "VLSearchControllerDelegate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// The query a git-backed message suggestion would run, in its own process as the runner would.
double gitGrepMilliseconds(const QString& path, const QString& text)
{
    QProcess git;
    QElapsedTimer timer;
    timer.start();
    git.start(QStringLiteral("git"),
              {"-C", path, "log", "-z", "--no-color", "-n", "8", "-E", "--regexp-ignore-case",
               QStringLiteral("--grep=%1").arg(text), "--branches", "--remotes", "--tags"});
    git.waitForFinished(-1);
    git.readAllStandardOutput();
    return timer.nsecsElapsed() / 1e6;
}

void waitUntil(const std::function<bool()>& condition)
{
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// The History as the search controller sees it: told of every change.
class HistoryOwner : public VLSearchControllerDelegate {
public:
    int updates = 0;
    void searchControllerDidUpdate() override { ++updates; }
    void searchControllerDidEndSearching() override { ++updates; }
};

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
    const int commitCount = qEnvironmentVariableIntValue("VELTO_BENCH_COMMITS") > 0
                                ? qEnvironmentVariableIntValue("VELTO_BENCH_COMMITS")
                                : 200000;
    BenchStore store;
    if (!store.open())
        return 1;
    TemporaryRepository temp;
    QElapsedTimer timer;
    timer.start();
    const QString path = temp.makeRepositoryFromFastImport(makeMergedHistoryStream(commitCount));
    std::printf("history of %d commits made in %.2f s\n", commitCount, timer.elapsed() / 1000.0);
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    const auto repository = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    ErrorPtr error;
    context.save(&error);

    VLHistoryItemController items(repository);
    items.setPageSize(std::numeric_limits<int>::max());
    timer.restart();
    items.reloadItems();
    waitUntil([&] { return !items.isLoading(); });
    std::printf("%lld commits loaded in %.2f s\n", qlonglong(items.items().size()), timer.elapsed() / 1000.0);

    HistoryOwner owner;
    auto configuration = std::make_shared<VLHistorySearchScopeConfiguration>(&owner);
    configuration->setRepository(repository);
    configuration->setLoadedCommitsProvider([&items] { return items.items(); });
    QWidget window;
    QLineEdit field(&window);
    window.resize(600, 60);
    field.resize(400, 24);
    window.show();
    VLSearchController search;
    search.setSearchField(&field);
    search.registerSearchScopeConfiguration(configuration);
    search.activateSearchScopeConfiguration(configuration);
    drainMainQueue();
    field.setFocus();

    // Texts of the generated history: many matches, a few, and none (the whole list is read).
    const QStringList texts{QStringLiteral("change"), QStringLiteral("change 19999"), QStringLiteral("qzxv")};
    for (const QString& text : texts) {
        QList<double> keystrokes;
        QList<double> gitRuns;
        for (int run = 0; run < 5; ++run) {
            field.selectAll();
            QTest::keyClick(&field, Qt::Key_Backspace);
            for (int length = 1; length <= text.size(); ++length) {
                const int updatesBefore = owner.updates;
                QElapsedTimer keystroke;
                keystroke.start();
                QTest::keyClick(&field, text.at(length - 1).toLatin1());
                keystrokes.append(keystroke.nsecsElapsed() / 1e6);
                if (owner.updates == updatesBefore || search.activeSearch().isEmpty())
                    std::printf("  (the keystroke saved no token)\n");
                if (run == 0)
                    gitRuns.append(gitGrepMilliseconds(path, text.left(length)));
            }
        }
        const int rows = search.autocompleteWindowController().tableView()
                             ? search.autocompleteWindowController().tableView()->count()
                             : 0;
        std::printf(
            "\"%s\": keystroke median %.2f ms, p95 %.2f ms (%lld keystrokes, %d popup rows at the end);"
            " git log -n 8 -E --grep alone median %.1f ms, p95 %.1f ms\n",
            qPrintable(text), percentile(keystrokes, 0.5), percentile(keystrokes, 0.95),
            qlonglong(keystrokes.size()), rows, percentile(gitRuns, 0.5), percentile(gitRuns, 0.95));
    }
    return 0;
}

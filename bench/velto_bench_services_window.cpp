// The services window over 200 accounts of one service, each reaching 10 of 2,000 organisations,
// and one account with 5,000 repositories: the sidebar's first load, an unchanged reload (the
// notices it sends: no deletion, insertion or move), the Repositories page's first rows, each
// keystroke of a filter over the 5,000 (median and 95th percentile) and what an unchanged update of
// the repositories changes in the list; then the whole services view over the 200 accounts from its
// making to its first paint and its repaint after a switch to a dark appearance and back, and one
// update of the service activity page while it shows 1,000 runs.
// Prints figures; asserts nothing.
#include "BenchStore.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceActivityManager.h"
#include "VLServiceActivityViewController.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServicesRepositoriesViewController.h"
#include "VLServicesRepositoryListModel.h"
#include "VLServicesSidebarItemController.h"
#include "VLServicesSidebarItemControllerDelegate.h"
#include "VLServicesSidebarViewController.h"
#include "VLServicesViewController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPalette>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// Sorts a copy and takes the value at size * fraction, held to the last index so that a fraction
// of 1 stays in range. Of 20 values the median is at index 10 and the 95th percentile at index 19,
// which is the slowest one. The vector must not be empty.
double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * fraction))];
}

// Adds every deletion, insertion and move into one number. It counts notices, not rows: a notice
// with a list of 50 indexes adds 1.
class NoticeCounter : public VLServicesSidebarItemControllerDelegate {
public:
    int changes = 0;
    void servicesSidebarItemControllerDidDeleteItems(VLServicesSidebarItemController&,
                                                     const QList<qsizetype>&,
                                                     const std::shared_ptr<VLServicesSidebarItem>&) override
    {
        ++changes;
    }
    void servicesSidebarItemControllerDidInsertItems(VLServicesSidebarItemController&,
                                                     const QList<qsizetype>&,
                                                     const std::shared_ptr<VLServicesSidebarItem>&) override
    {
        ++changes;
    }
    void servicesSidebarItemControllerDidMoveItem(VLServicesSidebarItemController&, qsizetype, qsizetype,
                                                  const std::shared_ptr<VLServicesSidebarItem>&) override
    {
        ++changes;
    }
};

// On a loaded machine the wall clock mostly measures the waits for a processor.
double threadProcessorMilliseconds()
{
    timespec time{};
    // This clock runs only while the calling thread has a processor. A reading means something
    // only as a difference from another one taken on the same thread.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    // Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2,500.
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

// Notes that a widget has painted once.
class PaintWatcher : public QObject {
public:
    // Never set back to false, so each wait for a paint needs a watcher of its own.
    bool painted = false;

protected:
    // The filter sees the event before the widget paints, but the waiting loops read the flag only
    // once processEvents() has returned, when the painting is done. Answering false lets the event
    // go on to the widget; true would swallow the paint.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

} // namespace

// The stages run one after another on the same store and share one timer, which each restarts.
// Their order matters: the Repositories page is gone before the services view opens, the queue is
// suspended before that view is made, and the activity page comes last, over runs of its own.
int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    ErrorPtr error;
    const auto service = VLService::fetchOrCreatePrivateServiceWithType(
        VLServiceType::GitLabCEEE, QUrl(QStringLiteral("https://git.example.test")), context, &error);
    QList<std::shared_ptr<VLServiceAccount>> organizations;
    for (int index = 0; index < 2000; ++index)
        organizations.append(VLServiceAccount::organizationServiceAccountWithService(
            service, QStringLiteral("group-%1").arg(index)));
    std::shared_ptr<VLServiceAccount> first;
    for (int index = 0; index < 200; ++index) {
        auto account =
            VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("user-%1").arg(index));
        account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        account->setValid(true);
        for (int group = 0; group < 10; ++group)
            account->addOrganization(organizations.at((index * 10 + group) % organizations.size()));
        // The first account is kept: it owns all the repositories, the Repositories page opens on
        // it and the activity page's runs name it.
        if (!first)
            first = account;
    }
    for (int index = 0; index < 5000; ++index) {
        auto repository =
            VLServiceRepository::serviceRepositoryWithName(QStringLiteral("project-%1").arg(index), first);
        repository->setCloneURL(
            QUrl(QStringLiteral("https://git.example.test/user-0/project-%1.git").arg(index)));
    }
    // Everything above is saved at once, before any timing starts. Without these records no figure
    // would mean anything, so a failure ends the run.
    if (!context.save(&error)) {
        std::printf("could not make the accounts\n");
        return 1;
    }

    // Declared before the controller, which is given its address, so that it is destroyed after
    // it.
    NoticeCounter counter;
    VLServicesSidebarItemController controller(context);
    controller.setDelegate(&counter);
    QElapsedTimer timer;
    timer.start();
    controller.reload();
    std::printf("sidebar of 200 accounts and 2,000 organisations, first load: %.1f ms\n",
                double(timer.nsecsElapsed()) / 1e6);
    timer.restart();
    controller.reload();
    std::printf("unchanged reload: %.1f ms, %d deletions, insertions or moves\n",
                double(timer.nsecsElapsed()) / 1e6, counter.changes);

    // The page goes before the services view opens, so that it follows none of the view's changes.
    {
        QWidget window;
        window.resize(900, 700);
        auto* layout = new QVBoxLayout(&window);
        VLServicesRepositoriesViewController page;
        layout->addWidget(page.view());
        // Starts after the window and the page were made: the figure covers giving the page its
        // account, showing it and handling the events that follow.
        timer.restart();
        page.setServiceAccount(first);
        window.show();
        page.update();
        QApplication::processEvents();
        std::printf("Repositories page with 5,000 repositories, first rows: %.1f ms\n",
                    double(timer.nsecsElapsed()) / 1e6);
        // What the first rows left behind (their paint, the reload's answer) before the typing starts.
        for (int round = 0; round < 3; ++round) {
            // Handling one batch can queue another, so both queues are emptied in turn, three
            // times over.
            drainMainQueue();
            QApplication::processEvents();
        }
        std::vector<double> keystrokes;
        // All 5,000 names begin with the first 8 characters, so those steps narrow nothing by
        // prefix. 1,111 names begin with "project-4" and 111 with "project-49", so the last two
        // steps work on much shorter results.
        const QString typed = QStringLiteral("project-49");
        for (int length = 1; length <= typed.size(); ++length) {
            timer.restart();
            page.setSearchPattern(typed.left(length));
            // Inside the timed stretch, so that a keystroke's figure holds the events it caused,
            // such as the list's repaint, and not just the call.
            QApplication::processEvents();
            keystrokes.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        // The way back, one character fewer each time. It starts at 9 because all 10 are already
        // set, and ends with none: 10 steps, which with the 10 above make 20 timings.
        for (int length = typed.size() - 1; length >= 0; --length) {
            timer.restart();
            page.setSearchPattern(typed.left(length));
            QApplication::processEvents();
            keystrokes.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        std::printf(
            "filter keystroke over 5,000 repositories: median %.1f ms, p95 %.1f ms (%zu keystrokes)\n",
            percentile(keystrokes, 0.5), percentile(keystrokes, 0.95), keystrokes.size());
        // Only the variable's presence counts, so even "0" turns this on. percentile() sorted
        // copies, so the values are still in typing order: 1 to 10 add characters, 11 to 20 remove
        // them.
        if (qEnvironmentVariableIsSet("VELTO_BENCH_EACH_KEYSTROKE"))
            for (size_t at = 0; at < keystrokes.size(); ++at)
                std::printf("  keystroke %zu: %.1f ms\n", at + 1, keystrokes[at]);

        int listChanges = 0;
        VLServicesRepositoryListModel& model = *page.repositoriesListModel();
        // Connected after the filter's steps, whose changes are therefore not counted. Each signal
        // adds 1, however many rows it covers.
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++listChanges; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++listChanges; });
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++listChanges; });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++listChanges; });
        timer.restart();
        // The handler is called directly instead of through a posted notification, so no other
        // observer's work enters the figure.
        page.serviceRepositoriesDidUpdate(Notification{});
        QApplication::processEvents();
        std::printf("unchanged repositories update of the page: %.1f ms, %d list changes\n",
                    double(timer.nsecsElapsed()) / 1e6, listChanges);
        // Work still waiting in the main queue runs now, while the page and its window exist.
        drainMainQueue();
    }

    // The view's reload of every account waits in the suspended queue for good: no request
    // leaves for servers that are not there.
    OperationQueue& queue = VLServiceQueue::sharedQueue().queue();
    // This must come before the services view is made, since its reload is queued from then on.
    // The queue is the shared one and stays suspended until the process ends.
    queue.setSuspended(true);
    {
        QWidget servicesWindow;
        servicesWindow.resize(1000, 700);
        auto* servicesLayout = new QVBoxLayout(&servicesWindow);
        timer.restart();
        // Read on the main thread, as is the second reading in the printf below, so the difference
        // is this thread's work from the view's making to the first paint.
        const double processorBefore = threadProcessorMilliseconds();
        VLServicesViewController services;
        servicesLayout->addWidget(services.view());
        PaintWatcher watcher;
        // A scroll area paints through its viewport, so the filter goes there and not on the tree
        // itself. It is installed before the window shows, so the first paint cannot be missed.
        services.sidebarViewController().outlineView()->viewport()->installEventFilter(&watcher);
        servicesWindow.show();
        // Without a paint the loop gives up after 10 seconds, and the figure printed is then about
        // 10,000 ms.
        while (!watcher.painted && timer.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        const double wall = double(timer.nsecsElapsed()) / 1e6;
        // The rows printed are the direct children of the tree's first top-level item; deeper ones
        // are not included.
        std::printf(
            "services view with 200 accounts, made to first paint of the sidebar: %.1f ms, main thread's "
            "processor time %.1f ms (%d rows)\n",
            wall, threadProcessorMilliseconds() - processorBefore,
            services.sidebarViewController().outlineView()->topLevelItem(0)->childCount());

        // A dark appearance: the styles reload and the window paints in the new colours.
        const QPalette light = QApplication::palette();
        // Qt works out the dark palette's other colours from this one button colour. The saved
        // palette comes second, so the stages after this one run in the appearance the program
        // started with.
        const std::pair<const char*, QPalette> appearances[] = {{"dark", QPalette(QColor(0x35, 0x35, 0x35))},
                                                                {"light", light}};
        for (const auto& [name, palette] : appearances) {
            // A new watcher each round, since the last one's flag stays true. Qt drops it from the
            // viewport's filters when it is destroyed at the round's end.
            PaintWatcher repaint;
            services.sidebarViewController().outlineView()->viewport()->installEventFilter(&repaint);
            timer.restart();
            QApplication::setPalette(palette);
            while (!repaint.painted && timer.elapsed() < 10000)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            std::printf("appearance switch to %s, services window repainted: %.1f ms\n", name,
                        double(timer.nsecsElapsed()) / 1e6);
        }
    }

    // The runs the view's reloads recorded go; the page is to show these 1,000 alone.
    drainMainQueue();
    VLServiceActivityManager& activities = VLServiceActivityManager::sharedManager();
    // Done after the queue was drained: an update still waiting there could otherwise add a run
    // after the removal.
    activities.removeAllServiceActivities();
    for (int index = 0; index < 1000; ++index) {
        VLServiceActivityInfo info;
        info.identifier = QStringLiteral("run-%1").arg(index);
        info.name = QStringLiteral("Update Repositories");
        info.serviceAccountID = first->objectID();
        // Every tenth run, from run-0 to run-990, is still running: 100 running and 900 succeeded.
        // Only the succeeded ones get an end date below.
        info.status = index % 10 ? VLServiceActivityStatus::Succeeded : VLServiceActivityStatus::Running;
        info.dateStarted = QDateTime::currentDateTime().addSecs(-60);
        if (info.status != VLServiceActivityStatus::Running)
            info.dateFinished = QDateTime::currentDateTime().addSecs(-index);
        activities.createOrUpdateServiceActivityWithServiceActivityInfo(info);
    }
    QWidget activityWindow;
    activityWindow.resize(900, 700);
    auto* activityLayout = new QVBoxLayout(&activityWindow);
    VLServiceActivityViewController activityPage(activities);
    activityLayout->addWidget(activityPage.view());
    activityWindow.show();
    // The 1,000 rows are loaded and their events handled here, before the timed updates, so the
    // first filling is in none of their figures.
    activityPage.reloadActivities();
    QApplication::processEvents();
    std::vector<double> updates;
    for (int round = 0; round < 20; ++round) {
        VLServiceActivityInfo info;
        // Names run-0, run-10 and so on to run-190, which exist and are running, so each round
        // updates a run and adds none.
        info.identifier = QStringLiteral("run-%1").arg(round * 10);
        info.name = QStringLiteral("Update Repositories");
        info.serviceAccountID = first->objectID();
        info.status = VLServiceActivityStatus::Running;
        // The start moves with the round, 60 seconds ago in round 0 and 55 in round 5, so the
        // update brings a changed value.
        info.dateStarted = QDateTime::currentDateTime().addSecs(-60 + round);
        timer.restart();
        activities.createOrUpdateServiceActivityWithServiceActivityInfo(info);
        QApplication::processEvents();
        updates.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::printf("activity page showing %d runs, one run updated: median %.1f ms, p95 %.1f ms (%zu updates)\n",
                activityPage.activityList()->topLevelItemCount(), percentile(updates, 0.5),
                percentile(updates, 0.95), updates.size());
    activities.removeAllServiceActivities();
    return 0;
}

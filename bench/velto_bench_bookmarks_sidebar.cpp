// The repositories manager's outline with 1,000 bookmarks in 50 groups: the import that makes them,
// the first show (rows made and painted), and each keystroke of a filter typed into the window's
// search field (the filter over the items loaded, list comparison, outline update, paint), median
// and 95th percentile; the list comparison alone for 1,000 and 100,000 identifiers, which grows
// linearly; then, with the manager closed, imports of 5,000 bookmarks in 250 groups and of 1,000
// into one group, next to the 1,000 already stored. Prints figures; asserts nothing.
#include "BenchStore.h"
#include "MainQueuePump.h"
#include "VLBookmarkDescription.h"
#include "VLBookmarkManager.h"
#include "ManagedObjectContext.h"
#include "VLBookmarksSidebarItem.h"
#include "VLBookmarksSidebarItemController.h"
#include "VLBookmarksSidebarViewController.h"
#include "VLBookmarksViewController.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(double(values.size()) * fraction))];
}

// Imports groups of repository bookmarks below the root, each repository a folder of its own
// below `base`, and prints the time the import took.
bool importGroups(const VLBookmarkManager& manager, const QString& base, int groupCount, int bookmarksPerGroup)
{
    QList<VLBookmarkDescription> groups;
    for (int group = 0; group < groupCount; ++group) {
        auto folder = VLBookmarkDescription::bookmarkFolderDescriptionWithTitle(QStringLiteral("Group %1").arg(group));
        QList<VLBookmarkDescription> children;
        for (int index = 0; index < bookmarksPerGroup; ++index)
            children.append(VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(
                QUrl::fromLocalFile(QStringLiteral("%1/group-%2/project-%3").arg(base).arg(group).arg(index)), {},
                QStringLiteral("project-%1-%2").arg(group).arg(index)));
        folder.setChildren(children);
        groups.append(folder);
    }
    QElapsedTimer timer;
    timer.start();
    ErrorPtr error;
    if (!manager.importBookmarksFromBookmarkDescriptions(groups, std::nullopt, 0, &error)) {
        std::printf("could not make the bookmarks\n");
        return false;
    }
    std::printf("import of %d bookmarks in %d group%s: %.1f ms\n", groupCount * bookmarksPerGroup, groupCount,
                groupCount == 1 ? "" : "s", double(timer.nsecsElapsed()) / 1e6);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;
    const VLBookmarkManager manager = VLBookmarkManager::defaultManager();
    ErrorPtr error;
    manager.createRootBookmarkIfNeeded(&error);
    QElapsedTimer timer;
    if (!importGroups(manager, QStringLiteral("/srv/code"), 50, 20))
        return 1;
    drainMainQueue();

    timer.start();
    auto window = std::make_unique<QWidget>();
    window->resize(900, 700);
    auto* layout = new QVBoxLayout(window.get());
    auto bookmarks = std::make_unique<VLBookmarksViewController>();
    layout->addWidget(bookmarks->view());
    window->show();
    pumpMainQueueUntil([&] { return window->windowHandle() && window->windowHandle()->isExposed(); });
    application.processEvents();
    std::printf("first show of 1,000 bookmarks in 50 groups: %.1f ms\n", double(timer.nsecsElapsed()) / 1e6);

    {
        // What each change of the store costs before any row changes; typing reads nothing.
        QElapsedTimer load;
        load.start();
        const auto whole = VLBookmarksSidebarItem::loadItems(*ManagedObjectContext::mainContext());
        std::printf("whole item tree read from the store alone: %.2f ms\n", double(load.nsecsElapsed()) / 1e6);
    }
    // The filter is typed into the search field of a window showing the manager.
    bookmarks.reset();
    window.reset();
    drainMainQueue();
    VLBookmarksViewController::registerContentViewControllerFactory();
    const auto mainWindow = VLMainWindowControllerManager::sharedManager().createWindowController();
    mainWindow->window()->resize(900, 700);
    mainWindow->showBookmarks();
    mainWindow->showWindow();
    pumpMainQueueUntil([&] { return mainWindow->window()->windowHandle()->isExposed(); });
    application.processEvents();
    VLSearchController* search =
        VLSearchControllerManager::sharedManager().searchControllerForWindow(mainWindow->window());
    if (!search || !search->searchField())
        return 1;
    QLineEdit* field = search->searchField();
    std::vector<double> keystrokes;
    for (int round = 0; round < 5; ++round) {
        for (const QChar letter : QStringLiteral("project-4-1")) {
            timer.restart();
            field->setText(field->text() + letter);
            application.processEvents();
            keystrokes.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
        while (!field->text().isEmpty()) {
            timer.restart();
            field->setText(field->text().chopped(1));
            application.processEvents();
            keystrokes.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::printf("filter keystroke (filter, comparison, outline update): median %.2f ms, p95 %.2f ms (%zu keystrokes)\n",
                percentile(keystrokes, 0.5), percentile(keystrokes, 0.95), keystrokes.size());

    for (const int count : {1000, 100000}) {
        QStringList before;
        for (int i = 0; i < count; ++i)
            before << QString::number(i);
        QStringList after = before;
        // Every tenth removed, a new one every tenth, one moved to the front.
        for (int i = count - 1; i >= 0; i -= 10)
            after.removeAt(i);
        for (int i = 0; i < after.size(); i += 10)
            after.insert(i, QStringLiteral("n%1").arg(i));
        after.move(after.size() - 1, 0);
        timer.restart();
        const auto changes = VLBookmarksSidebarItemController::compareIdentifiers(before, after);
        std::printf("comparison of %d identifiers: %.2f ms (%lld deleted, %lld inserted)\n", count,
                    double(timer.nsecsElapsed()) / 1e6, qlonglong(changes.deleted.size()),
                    qlonglong(changes.inserted.size()));
    }

    // The imports alone: no outline follows them.
    VLMainWindowControllerManager::sharedManager().closeAllWindows();
    VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
    drainMainQueue();
    if (!importGroups(manager, QStringLiteral("/srv/large"), 250, 20) ||
        !importGroups(manager, QStringLiteral("/srv/flat"), 1, 1000))
        return 1;
    return 0;
}

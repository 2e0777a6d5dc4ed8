// The title of a repository window among 2,000 bookmarks, two of them under one name: the time of
// one title update on the main thread (median of the rounds), as the window asks for it on each
// change of its repository.
#include "BenchStore.h"
#include "BenchTiming.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "VLBookmark.h"
#include "VLBookmarkDescription.h"
#include "VLBookmarkManager.h"
#include "VLCoreDataStore.h"
#include "VLGitRepository.h"
#include "VLWindowTitleManager.h"

#include <QUrl>
#include <cstdio>

namespace {

constexpr int Bookmarks = 2000;
constexpr int Rounds = 200;

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    const VLBookmarkManager manager = VLBookmarkManager::defaultManager();
    ErrorPtr error;
    manager.createRootBookmarkIfNeeded(&error);
    QList<VLBookmarkDescription> bookmarks;
    for (int i = 0; i < Bookmarks; ++i) {
        // The last one shares the first one's name from another folder.
        const QString name = QStringLiteral("repository-%1").arg(i == Bookmarks - 1 ? 0 : i);
        bookmarks.append(VLBookmarkDescription::bookmarkDescriptionWithRepositoryURL(
            QUrl::fromLocalFile(QStringLiteral("/srv/%1/%2").arg(i).arg(name)), {}, name));
    }
    if (!manager.importBookmarksFromBookmarkDescriptions(bookmarks, std::nullopt, 0, &error)) {
        std::printf("could not make the bookmarks\n");
        return 1;
    }
    drainMainQueue();
    const auto context = VLCoreDataStore::defaultStore()->managedObjectContext(
        QString::fromLatin1(KDCoreDataStoreContextMainContextName));
    const auto all = VLBookmark::fetchAllBookmarksWithManagedObjectContext(*context, &error);
    std::shared_ptr<VLGitRepository> repository;
    for (const auto& bookmark : all.value_or(QList<std::shared_ptr<VLBookmark>>()))
        if (bookmark->name() == QLatin1String("repository-0") && bookmark->repository())
            repository = bookmark->repository();
    if (!repository) {
        std::printf("no repository among the bookmarks\n");
        return 1;
    }
    QString title;
    std::vector<double> rounds;
    for (int round = 0; round < Rounds; ++round)
        rounds.push_back(milliseconds([&] { title = VLWindowTitleManager::displayTitleForRepository(*repository); }));
    std::printf("title \"%s\" among %d bookmarks: %.3f ms per update (median of %d)\n", qPrintable(title),
                Bookmarks, median(rounds), Rounds);
    return 0;
}

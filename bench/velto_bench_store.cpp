// Figures of the object store: a large background save, its way into the main context, and
// lookups by a string attribute.
#include "KDCoreDataStore.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "PersistentStoreCoordinator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

std::shared_ptr<ManagedObjectModel> benchModel()
{
    auto model = std::make_shared<ManagedObjectModel>();
    model->addEntity(EntityDescription(QStringLiteral("Repository"))
                         .attribute(QStringLiteral("uuid"), AttributeType::String)
                         .attribute(QStringLiteral("fileURLString"), AttributeType::String)
                         .toMany(QStringLiteral("branches"), QStringLiteral("Branch"),
                                 QStringLiteral("repository"), DeleteRule::Cascade));
    model->addEntity(
        EntityDescription(QStringLiteral("Branch"))
            .attribute(QStringLiteral("name"), AttributeType::String)
            .attribute(QStringLiteral("revision"), AttributeType::String)
            .attribute(QStringLiteral("isHead"), AttributeType::Boolean, false)
            .attribute(QStringLiteral("position"), AttributeType::Integer, 0)
            .toOne(QStringLiteral("repository"), QStringLiteral("Repository"), QStringLiteral("branches")));
    return model;
}

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    auto store =
        std::make_shared<KDCoreDataStore>(folder.filePath(QStringLiteral("Bench.sqlite3")),
                                          QString::fromLatin1(SQLiteStoreType), QVariantMap(), benchModel());
    ErrorPtr error;
    if (!store->initialize(&error)) {
        std::fprintf(stderr, "cannot open the store: %s\n", qPrintable(error->debugDescription()));
        return 1;
    }
    auto main = ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    auto background =
        ManagedObjectContext::create(ConcurrencyType::PrivateQueue, store->persistentStoreCoordinator());
    std::atomic<bool> merged{false};
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), background.get(),
        [&](const Notification& n) {
            const auto info =
                n.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey)).value<ContextDidSaveInfo>();
            main->perform([&, info] {
                main->mergeChanges(info);
                merged = true;
            });
        });

    constexpr int BranchCount = 10000;
    ObjectID repositoryID;
    double insertTime = 0;
    double saveTime = 0;
    background->performAndWait([&] {
        QElapsedTimer timer;
        timer.start();
        auto repository = background->insertNewObject(QStringLiteral("Repository"));
        repositoryID = repository->objectID();
        for (int i = 0; i < BranchCount; ++i) {
            auto branch = background->insertNewObject(QStringLiteral("Branch"));
            branch->setValue(QStringLiteral("name"), QStringLiteral("feature/branch-%1").arg(i));
            branch->setValue(QStringLiteral("revision"),
                             QStringLiteral("%1").arg(i, 40, 16, QLatin1Char('0')));
            branch->setToOne(QStringLiteral("repository"), repository);
        }
        insertTime = milliseconds(timer);
        timer.restart();
        if (!background->save(&error))
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error->debugDescription()));
        saveTime = milliseconds(timer);
    });
    QElapsedTimer visible;
    visible.start();
    while (!merged)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const double mergeTime = milliseconds(visible);
    const auto branches =
        main->execute(FetchRequest(QStringLiteral("Branch"),
                                   Predicate::relatedTo(QStringLiteral("repository"), repositoryID)),
                      nullptr);
    const double visibleTime = milliseconds(visible);
    std::printf("insert %d branches in the background context: %.1f ms\n", BranchCount, insertTime);
    std::printf("save them in one transaction: %.1f ms\n", saveTime);
    std::printf(
        "merge into the main context: %.1f ms; fetched there (%lld records): %.1f ms after the save\n",
        mergeTime, static_cast<long long>(branches ? branches->size() : -1), visibleTime);

    constexpr int RepositoryCount = 1000;
    constexpr int Lookups = 2000;
    QStringList uuids;
    for (int i = 0; i < RepositoryCount; ++i) {
        auto repository = main->insertNewObject(QStringLiteral("Repository"));
        uuids.append(QStringLiteral("repository-%1").arg(i));
        repository->setValue(QStringLiteral("uuid"), uuids.last());
    }
    main->save(nullptr);
    std::vector<double> times;
    times.reserve(Lookups);
    for (int i = 0; i < Lookups; ++i) {
        FetchRequest request(QStringLiteral("Repository"),
                             Predicate::equal(QStringLiteral("uuid"),
                                              uuids[QRandomGenerator::global()->bounded(RepositoryCount)]));
        request.fetchLimit = 1;
        QElapsedTimer timer;
        timer.start();
        main->execute(request, nullptr);
        times.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    std::sort(times.begin(), times.end());
    std::printf("fetch one repository by uuid among %d: median %.1f us, 95th percentile %.1f us\n",
                RepositoryCount + 1, times[times.size() / 2], times[times.size() * 95 / 100]);
    return 0;
}

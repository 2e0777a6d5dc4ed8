/*
 * Opens the model store at start-up and connects the contexts that work on it. Initialization
 * registers the store defaults, creates the store, opens or rebuilds it, and only then creates the
 * main and background contexts, which take their coordinator from it. Saves travel by
 * notification: a handler reacts to the save, queues a merge on the other context and returns. A
 * command context joins this scheme with observers of its own, but merges one way only, into the
 * main and background contexts.
 */
#include "VLCoreDataInitializer.h"

#include "Assert.h"
#include "KDEnvironment.h"
#include "VLBookmarkContextManager.h"
#include "VLCoreDataStore.h"
#include "VLGitContextManager.h"
#include "VLLog.h"
#include "VLManagedObjectModel.h"
#include "VLServiceContextManager.h"

#include <QElapsedTimer>

namespace {

// Codes of a store that cannot be migrated; the domain is not looked at.
constexpr int FailOverErrorCodes[] = {134100, 134110, 134130, 134140, 134150, 134160, 134170};

const QString CoreDataSignpostName = QStringLiteral("CoreData");

void registerStoreDefaults()
{
    // A debug run gets a store name of its own, so that it does not work on the regular store.
    auto& defaults = KDCoreDataStoreDefaults::sharedDefaults();
    defaults.setDefaultStoreName(KDIsDebugEnvironment() ? QStringLiteral("Velto-Debug")
                                                        : QStringLiteral("Velto"));
    defaults.setDefaultExtension(QStringLiteral("sqlite3"), QString::fromLatin1(SQLiteStoreType));
    // Lets an older store migrate with an inferred mapping while it opens; the rebuild in
    // initialize() is the answer when that fails.
    defaults.setDefaultStoreOptions({{QString::fromLatin1(MigratePersistentStoresAutomaticallyOption), true},
                                     {QString::fromLatin1(InferMappingModelAutomaticallyOption), true}},
                                    QString::fromLatin1(SQLiteStoreType));
    defaults.setDefaultModel(VLManagedObjectModel::sharedModel());
}

// Gives seconds with six decimals, so 1,500,000 ns reads 0.001500; the blank line at the end
// separates the steps in the log text.
QString elapsedText(const QElapsedTimer& timer)
{
    return QStringLiteral("Time elapsed: %1\n\n").arg(double(timer.nsecsElapsed()) / 1e9, 0, 'f', 6);
}

} // namespace

bool VLCoreDataInitializer::initialize(ErrorPtr* error)
{
    VL_ASSERT_MAIN_THREAD();
    // The defaults hold the name, options and model for the default store, so they are registered
    // before it is made.
    registerStoreDefaults();
    m_coreDataStore = KDCoreDataStore::defaultStoreWithSqliteStoreType<VLCoreDataStore>();
    KDCoreDataStoreManager::sharedManager().setDefaultStore(m_coreDataStore);

    // A forced rebuild comes before any attempt to open the store; if it fails, start-up ends here
    // with the rebuild's error and no contexts are made.
    if (m_forceRestoreBackup && !performFailOverForCoreDataStore(error))
        return false;
    // A rebuilt store is open already.
    ErrorPtr openError;
    // The open error stays in a local variable because a migration error is answered by a rebuild
    // and then must not reach the caller. If that rebuild fails too, the caller gets the rebuild's
    // error instead.
    if (!m_coreDataStore->isOpen() && !m_coreDataStore->initialize(&openError)) {
        // A failure without an error object does not count as a migration failure, so the existing
        // store is kept rather than replaced by an empty one.
        if (!openError || !shouldPerformFailOverForCoreDataError(*openError)) {
            setError(error, openError);
            return false;
        }
        if (!performFailOverForCoreDataStore(error))
            return false;
    }
    configureContexts();
    return true;
}

bool VLCoreDataInitializer::shouldPerformFailOverForCoreDataError(const Error& error) const
{
    // Only exact codes count: 134110 is in the list and leads to a rebuild, 134120 is not and ends
    // start-up with its error.
    return std::find(std::begin(FailOverErrorCodes), std::end(FailOverErrorCodes), error.code()) !=
           std::end(FailOverErrorCodes);
}

bool VLCoreDataInitializer::performFailOverForCoreDataStore(ErrorPtr* error)
{
    if (!m_coreDataStore->rebuild(error))
        return false;
    // Set only after the rebuild succeeded, since later start-up steps take the flag as the sign
    // to restore their records from backup files.
    m_coreDataStore->setFailOver(true);
    return true;
}

std::shared_ptr<ManagedObjectContext> VLCoreDataInitializer::makeContext(ConcurrencyType type,
                                                                         const char* name) const
{
    // The coordinator comes from the store, so the store has to be open by now. The name serves
    // twice: as the context's own name and as the key it is registered under in the store.
    auto context = ManagedObjectContext::create(type, m_coreDataStore->persistentStoreCoordinator());
    context->setMergePolicy(MergePolicy::StoreTrump);
    context->setName(QString::fromLatin1(name));
    m_coreDataStore->setManagedObjectContext(context, QString::fromLatin1(name));
    return context;
}

void VLCoreDataInitializer::configureContexts()
{
    VL_ASSERT_MAIN_THREAD();
    const auto mainContext = makeContext(ConcurrencyType::MainQueue, KDCoreDataStoreContextMainContextName);
    const auto backgroundContext =
        makeContext(ConcurrencyType::PrivateQueue, KDCoreDataStoreContextBackgroundContextName);

    // The three managers share one background context, and with it one queue and one set of
    // unsaved edits.
    VLGitContextManager::sharedManager().setBackgroundContext(backgroundContext);
    VLBookmarkContextManager::defaultManager().setBackgroundContext(backgroundContext);
    VLServiceContextManager::sharedManager().setBackgroundContext(backgroundContext);

    // Releasing the old tokens first ends the merging set up by an earlier call, so that a
    // repeated call does not leave two sets of observers.
    m_mergeObservers.clear();
    m_mergeObservers.push_back(observeSaves(backgroundContext, mainContext, true));
    m_mergeObservers.push_back(observeSaves(mainContext, backgroundContext, false));
}

ObserverToken VLCoreDataInitializer::observeSaves(const std::shared_ptr<ManagedObjectContext>& source,
                                                  const std::shared_ptr<ManagedObjectContext>& destination,
                                                  bool intoMainContext)
{
    // The handler holds the destination weakly, so an observer does not keep a context alive and a
    // save after its release is simply ignored.
    const std::weak_ptr<ManagedObjectContext> weakDestination = destination;
    const auto handler = [weakDestination, intoMainContext](const Notification& notification) {
        const auto destination = weakDestination.lock();
        if (!destination)
            return;
        const auto info = notification.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey))
                              .value<ContextDidSaveInfo>();
        // The sender's address is kept as a plain number that pairs the begin and end signposts;
        // it is not dereferenced, so the source may be gone when the merge runs.
        const auto identifier = quintptr(notification.sender);
        // Read once for the whole merge, so that the text and the timers agree even if detailed
        // logging is switched in between.
        const bool detailed = VLLog::isDetailedLoggingEnabled();
        QString text;
        if (detailed)
            text = intoMainContext ? QStringLiteral("Accessing main context\n")
                                   : QStringLiteral("Accessing background context\n");
        // The running timer is copied into the queued closure, where it shows how long the merge
        // waited for the destination's queue.
        QElapsedTimer sinceNotification;
        sinceNotification.start();
        VLLog::signpostBegin(VLLog::Category::Default, CoreDataSignpostName, identifier,
                             intoMainContext ? QStringLiteral("Merging Into Main Context")
                                             : QStringLiteral("Merging into background context"));
        // The saving thread only schedules the merge, so a save never waits for the other context.
        destination->perform([weakDestination, info, intoMainContext, identifier, detailed, text,
                              sinceNotification]() mutable {
            // Locked anew because the queued closure, too, holds only a weak reference.
            const auto destination = weakDestination.lock();
            if (!destination)
                return;
            QElapsedTimer merging;
            if (detailed) {
                text += elapsedText(sinceNotification);
                text += intoMainContext ? QStringLiteral("Merging changes into main context\n")
                                        : QStringLiteral("Merging changes into background context\n");
                merging.start();
            }
            destination->mergeChanges(info);
            if (detailed) {
                text += elapsedText(merging);
                VLLog::write(VLLog::Category::Default, text);
            }
            VLLog::signpostEnd(VLLog::Category::Default, CoreDataSignpostName, identifier,
                               intoMainContext ? QStringLiteral("Finished Merging Into Main Context")
                                               : QStringLiteral("Finished merging into background context"));
        });
    };
    // Passing the source's address limits the handler to that context's saves. The caller must
    // keep the returned token for as long as the merging should go on.
    return NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), source.get(), handler);
}

std::shared_ptr<ManagedObjectContext>
VLCoreDataInitializer::makeCommandContext(const std::shared_ptr<ManagedObjectContext>& background,
                                          const QString& name)
{
    VL_ASSERT(background != nullptr, QStringLiteral("The model store is not open."));
    // Members are destroyed in reverse order, so the observers go before the context they watch.
    struct CommandContext {
        std::shared_ptr<ManagedObjectContext> context;
        std::vector<ObserverToken> mergeObservers;
    };
    // The caller receives a pointer to the context that shares ownership of this whole struct, so
    // releasing the last copy frees the context and its observers together.
    auto command = std::make_shared<CommandContext>();
    command->context =
        ManagedObjectContext::create(ConcurrencyType::PrivateQueue, background->persistentStoreCoordinator());
    command->context->setMergePolicy(MergePolicy::StoreTrump);
    command->context->setName(name);
    // Without a main context, only the merge into the background context is set up.
    if (const auto main = ManagedObjectContext::mainContext())
        command->mergeObservers.push_back(observeSaves(command->context, main, true));
    command->mergeObservers.push_back(observeSaves(command->context, background, false));
    // The observers live exactly as long as the context.
    return std::shared_ptr<ManagedObjectContext>(command, command->context.get());
}

/*
 * Builds the application's two lists of start-up steps and drives them forwards at launch and
 * backwards at quit. The factory puts the caller's store, bookmarks and services steps among its
 * own, so the caller can still question those same objects later. Both passes go through one loop,
 * which logs failures and keeps the latest in m_error. Two flags hold the order of calls:
 * initialize opens the way for initializeLater, and uninitialize undoes the passes that were
 * started and leaves both flags clear.
 */
#include "VLApplicationInitializer.h"

#include "Assert.h"
#include "VLAppleEventInitializer.h"
#include "VLBookmarksInitializer.h"
#include "VLCleanUpInitializer.h"
#include "VLCompareToolsInitializer.h"
#include "VLCoreDataInitializer.h"
#include "VLCoreDataStore.h"
#include "VLCrashReportsInitializer.h"
#include "VLExpiredCloneActivitiesCleanUpInitializer.h"
#include "VLGPGInitializer.h"
#include "VLGitGlobalConfigInitializer.h"
#include "VLGitInitializer.h"
#include "VLGitRepositoryFinderInitializer.h"
#include "VLGitUserProfilesInitializer.h"
#include "VLLog.h"
#include "VLMigrationsInitializer.h"
#include "VLPendingInitializer.h"
#include "VLServiceAccountsOAuthRefreshController.h"
#include "VLServiceAccountsSyncInitializer.h"
#include "VLServicesCleanUpInitializer.h"
#include "VLServicesInitializer.h"
#include "VLThemesInitializer.h"
#include "VLTouchBarInitializer.h"
#include "VLUpdatesInitializer.h"
#include "VLUserDefaultsInitializer.h"
#include "VLVelto2DataMigrationInitializer.h"

VLApplicationInitializer::VLApplicationInitializer(
    std::vector<std::shared_ptr<VLApplicationInitializing>> initializers,
    std::vector<std::shared_ptr<VLApplicationInitializing>> laterInitializers)
    : m_initializers(std::move(initializers))
    , m_laterInitializers(std::move(laterInitializers))
{
}

namespace {

std::function<bool()> storeWasRebuiltBy(const std::shared_ptr<VLCoreDataInitializer>& coreDataInitializer)
{
    // The store is looked up at each call, not here: the steps that get this function are built
    // before the store step has run. Without a store the answer is false. The captured pointer
    // keeps the initializer alive as long as the function.
    return [coreDataInitializer] {
        const auto store = coreDataInitializer->coreDataStore();
        return store && store->failOver();
    };
}

} // namespace

std::shared_ptr<VLServicesInitializer> VLApplicationInitializer::standardServicesInitializer(
    const std::shared_ptr<VLCoreDataInitializer>& coreDataInitializer)
{
    // The refresh controller is reached only inside the callback, so building this step does not
    // start it.
    return std::make_shared<VLServicesInitializer>(storeWasRebuiltBy(coreDataInitializer), QString(), [] {
        VLServiceAccountsOAuthRefreshController::sharedController().start();
    });
}

std::unique_ptr<VLApplicationInitializer> VLApplicationInitializer::standardInitializer(
    const std::shared_ptr<VLCoreDataInitializer>& coreDataInitializer,
    const std::shared_ptr<VLBookmarksInitializer>& bookmarksInitializer,
    const std::shared_ptr<VLServicesInitializer>& servicesInitializer)
{
    const auto pending = [] { return std::make_shared<VLPendingInitializer>(); };
    // The GPG and user-profile steps ask this when they run. Both must stay behind
    // coreDataInitializer in the list, or they would ask before the store step had its turn.
    const auto storeWasRebuilt = storeWasRebuiltBy(coreDataInitializer);
    std::vector<std::shared_ptr<VLApplicationInitializing>> initializers{
        coreDataInitializer,
        std::make_shared<VLCrashReportsInitializer>(),
        std::make_shared<VLGitInitializer>(),
        std::make_shared<VLGitGlobalConfigInitializer>(),
        std::make_shared<VLMigrationsInitializer>(),
        bookmarksInitializer,
        std::make_shared<VLGPGInitializer>(storeWasRebuilt),
        std::make_shared<VLGitUserProfilesInitializer>(storeWasRebuilt),
        std::make_shared<VLThemesInitializer>(),
        std::make_shared<VLVelto2DataMigrationInitializer>(),
        pending(), // URL cache: no shared URL cache to size on this platform
        pending(), // user notifications: the controller needs no set-up
        pending(), // open-file cache: made on first use
        std::make_shared<VLCompareToolsInitializer>(),
        std::make_shared<VLUpdatesInitializer>(),
        std::make_shared<VLAppleEventInitializer>(),
        std::make_shared<VLUserDefaultsInitializer>(),
        std::make_shared<VLCleanUpInitializer>(),
        pending(), // repository dragging actions
        pending(), // newsletter API
        std::make_shared<VLTouchBarInitializer>(),
    };
    // Hosting-service records, expired clone activities and the repositories found on disk: no
    // window shows them in its first frame, and a returning start's steps read and write the
    // records through statements prepared for nothing else.
    std::vector<std::shared_ptr<VLApplicationInitializing>> laterInitializers{
        servicesInitializer,
        std::make_shared<VLServicesCleanUpInitializer>(),
        std::make_shared<VLServiceAccountsSyncInitializer>(),
        std::make_shared<VLExpiredCloneActivitiesCleanUpInitializer>(),
        std::make_shared<VLGitRepositoryFinderInitializer>(),
    };
    return std::make_unique<VLApplicationInitializer>(std::move(initializers), std::move(laterInitializers));
}

void VLApplicationInitializer::initialize()
{
    VL_ASSERT_MAIN_THREAD();
    VL_ASSERT(!m_initialized, QStringLiteral("Application has already been initialized."));
    if (m_initialized)
        return;
    // Set before the steps run, so that a step calling back in here cannot start the chain again.
    // isInitialized() is therefore true while steps are still running and does not tell that they
    // succeeded.
    m_initialized = true;
    runSteps(m_initializers);
}

void VLApplicationInitializer::initializeLater()
{
    VL_ASSERT_MAIN_THREAD();
    // A call that comes too early is dropped, not remembered: the caller has to call again after
    // initialize.
    if (!m_initialized || m_initializedLater)
        return;
    m_initializedLater = true;
    runSteps(m_laterInitializers);
}

void VLApplicationInitializer::runSteps(const std::vector<std::shared_ptr<VLApplicationInitializing>>& initializers)
{
    for (const auto& initializer : initializers) {
        // A fresh pointer for each step, so that one step's error is not taken for the next one's.
        ErrorPtr error;
        if (initializer->initialize(&error))
            continue;
        // A step that answers false without an error is passed over silently: nothing is logged
        // and m_error stays as it was.
        if (!error)
            continue;
        VLLog::write(VLLog::Category::Default, error->debugDescription());
        // Both passes share this field. If the second and fifth steps fail, error() gives the
        // fifth's; a failure in the later pass then replaces that one, and the log alone still has
        // all three.
        m_error = error;
    }
}

void VLApplicationInitializer::uninitialize()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_initialized)
        return;
    m_initialized = false;
    // With steps A, B and later steps X, Y the order is Y, X, B, A, or just B, A when the later
    // pass did not run. Steps that failed are undone too, since no record is kept of which
    // succeeded, so each uninitialize must cope with a failed initialize.
    if (m_initializedLater)
        for (auto it = m_laterInitializers.rbegin(); it != m_laterInitializers.rend(); ++it)
            (*it)->uninitialize();
    m_initializedLater = false;
    for (auto it = m_initializers.rbegin(); it != m_initializers.rend(); ++it)
        (*it)->uninitialize();
}

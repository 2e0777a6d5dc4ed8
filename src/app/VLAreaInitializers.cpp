/*
 * Sets up the application's areas by calling their installers one after another, then connects the
 * preference panes to the controllers they need. A static flag lets the sequence run a single
 * time. The panes are served through a shared object filled with callbacks and default keys, so
 * they depend on that object and not on the controllers behind it.
 */
#include "VLAreaInitializers.h"

#include "MainQueue.h"
#include "VLCloneInitializer.h"
#include "VLCommandLineToolController.h"
#include "VLDiffInitializer.h"
#include "VLFileViewsInitializer.h"
#include "VLGitFlowInitializer.h"
#include "VLHistoryInitializer.h"
#include "VLIdentityInitializer.h"
#include "VLMergeInitializer.h"
#include "VLPreferencesInitializer.h"
#include "VLProductWebsiteController.h"
#include "VLPullRequestsInitializer.h"
#include "VLQuickActionsInitializer.h"
#include "VLRefsInitializer.h"
#include "VLRemoteActivityInitializer.h"
#include "VLRemotesInitializer.h"
#include "VLRepositoriesInitializer.h"
#include "VLRewriteInitializer.h"
#include "VLSearchInitializer.h"
#include "VLServicesAreaInitializer.h"
#include "VLSidebarInitializer.h"
#include "VLSubmodulesInitializer.h"
#include "VLTransferInitializer.h"
#include "VLUpdatesController.h"
#include "VLUserPreferencesApplicationServices.h"
#include "VLWorkingCopyInitializer.h"
#include "VLWorkingTreeInitializer.h"

// The preference panes reach the shell's controllers through these.
void VLAreaInitializers::installPreferencesServices()
{
    // Everything here is plain assignment, so running it again replaces the entries and doubles
    // nothing, unlike the installers. The callbacks capture no controller: each one fetches its
    // controller when called, so a pane gets the state of that moment.
    VLUserPreferencesApplicationServices& services = VLUserPreferencesApplicationServices::shared();
    services.releaseChannels = [] {
        QList<VLUserPreferencesApplicationServices::ReleaseChannel> channels;
        // Each channel is copied into the services' own type, which keeps the updates controller's
        // type out of the panes.
        for (const VLReleaseChannel& channel : VLUpdatesController::releaseChannels())
            channels.append({channel.name, channel.displayTitle});
        return channels;
    };
    // These two entries are keys of user defaults, not values; a pane has to look up the current
    // setting under them.
    services.releaseChannelKey = QString::fromLatin1(VLUserDefaultsUpdatesReleaseChannel);
    services.checkIntervalKey = QString::fromLatin1(VLUserDefaultsUpdatesCheckInterval);
    services.lastUpdateCheckDate = [] {
        return VLUpdatesController::sharedController().lastUpdateCheckDate();
    };
    services.isCommandLineToolInstalled = [] {
        return VLCommandLineToolController::sharedController().isCommandLineToolInstalled();
    };
    services.commandLineToolInstallationPath = [] {
        return VLCommandLineToolController::sharedController().installationFileURL().toLocalFile();
    };
    services.checkCommandLineToolVersion = [](std::function<void(bool)> completionHandler) {
        VLCommandLineToolController::sharedController().checkCommandLineToolVersionWithCompletionHandler(
            [completionHandler = std::move(completionHandler)](bool needsUpdate) {
                // The answer goes through the main queue whatever thread the check reports on, so
                // the handler may touch widgets. It runs in a later turn, when the pane that asked
                // may already be closed. The handler is copied into this inner block, which can
                // outlive the outer one.
                MainQueue::async([completionHandler, needsUpdate] { completionHandler(needsUpdate); });
            });
    };
    // This callback and the two after it hand the caller's error pointer straight to the
    // controller, so the result and the error reach the pane unchanged.
    services.installCommandLineTool = [](ErrorPtr* error) {
        return VLCommandLineToolController::sharedController().installCommandLineTool(error);
    };
    services.updateCommandLineTool = [](ErrorPtr* error) {
        return VLCommandLineToolController::sharedController().updateCommandLineTool(error);
    };
    services.uninstallCommandLineTool = [](ErrorPtr* error) {
        return VLCommandLineToolController::sharedController().uninstallCommandLineTool(error);
    };
    services.openHelpPage = [](const QString& path) {
        VLProductWebsiteController().openHelpWebsiteWithPath(path);
    };
}

void VLAreaInitializers::install()
{
    // Once per process: a second round would register every observer and command twice.
    static bool installed = false;
    // The flag is read and written without a lock, which is enough because install belongs to the
    // main thread.
    if (installed)
        return;
    // Set before the installers run, so that a call made from inside one of them returns at once
    // instead of starting the sequence over.
    installed = true;
    VLSearchInitializer::install();
    VLRepositoriesInitializer::install();
    VLWorkingTreeInitializer::install();
    VLIdentityInitializer::install();
    VLDiffInitializer::install();
    VLWorkingCopyInitializer::install();
    VLHistoryInitializer::install();
    VLRefsInitializer::install();
    VLServicesAreaInitializer::install();
    VLRemotesInitializer::install();
    VLTransferInitializer::install();
    VLRemoteActivityInitializer::install();
    VLSubmodulesInitializer::install();
    VLSidebarInitializer::install();
    VLCloneInitializer::install();
    VLMergeInitializer::install();
    VLRewriteInitializer::install();
    VLFileViewsInitializer::install();
    VLGitFlowInitializer::install();
    VLPullRequestsInitializer::install();
    VLQuickActionsInitializer::install();
    VLPreferencesInitializer::install();
    installPreferencesServices();
}

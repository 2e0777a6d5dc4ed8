#include "VLGitGlobalConfigManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "NotificationCenter.h"
#include "VLAppErrors.h"
#include "VLCoreDataInitializer.h"
#include "VLGitContextManager.h"
#include "VLGitGPGConfig.h"
#include "VLGitQueue.h"
#include "VLGitReloadGlobalConfigOperation.h"
#include "VLGitUser.h"
#include "ZODivConfigWriter.h"

namespace {

// Null without a store: a run that could not open it has no records to mirror into.
std::shared_ptr<VLGitReloadGlobalConfigOperation> makeReloadOperation()
{
    VL_ASSERT_MAIN_THREAD();
    const auto background = VLGitContextManager::sharedManager().backgroundContext();
    if (!background)
        return nullptr;
    auto context =
        VLCoreDataInitializer::makeCommandContext(background, QStringLiteral("ReloadGlobalConfig"));
    return std::make_shared<VLGitReloadGlobalConfigOperation>(
        VLGitUser::globalUser(), VLGitGPGConfig::globalConfig(), std::move(context));
}

ErrorPtr noStoreError()
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorFailureReasonKey),
          QStringLiteral("The global Git configuration has no store to go into.")}});
}

} // namespace

VLGitGlobalConfigManager& VLGitGlobalConfigManager::sharedManager()
{
    static VLGitGlobalConfigManager manager;
    return manager;
}

bool VLGitGlobalConfigManager::reloadGlobalConfig(ErrorPtr* error)
{
    const auto operation = makeReloadOperation();
    if (!operation) {
        setError(error, noStoreError());
        return false;
    }
    return VLGitQueue::sharedQueue().runOperation(operation, error);
}

void VLGitGlobalConfigManager::reloadGlobalConfigWithCompletionHandler(CompletionHandler completionHandler)
{
    const auto operation = makeReloadOperation();
    if (!operation) {
        MainQueue::async([completionHandler = std::move(completionHandler)] {
            if (completionHandler)
                completionHandler(noStoreError());
        });
        return;
    }
    VLGitQueue::sharedQueue().enqueueOperation(
        operation,
        [this, operation, completionHandler = std::move(completionHandler)](const ErrorPtr& error) {
            const bool hasUpdates = !error && operation->changeset() && operation->changeset()->hasUpdates();
            MainQueue::async([this, error, hasUpdates, completionHandler] {
                if (hasUpdates)
                    postConfigChangedNotification();
                if (completionHandler)
                    completionHandler(error);
            });
        });
}

void VLGitGlobalConfigManager::updateGlobalUserWithUserInfo(const QString& name, const QString& email,
                                                            CompletionHandler completionHandler)
{
    VLGitQueue::sharedQueue().queue().performBlock([this, name, email, completionHandler] {
        ErrorPtr error;
        const bool written = ZODivConfigWriter::setGlobalValueForKey(name, QStringLiteral("user.name"), &error) &&
                             ZODivConfigWriter::setGlobalValueForKey(email, QStringLiteral("user.email"), &error);
        MainQueue::async([this, written, error, completionHandler] {
            if (!written) {
                if (completionHandler)
                    completionHandler(error);
                return;
            }
            reloadGlobalConfigWithCompletionHandler(completionHandler);
        });
    });
}

void VLGitGlobalConfigManager::postConfigChangedNotification()
{
    if (!MainQueue::isMainThread()) {
        MainQueue::async([this] { postConfigChangedNotification(); });
        return;
    }
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLGitGlobalConfigDidUpdateNotification));
}

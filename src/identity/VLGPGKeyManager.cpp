#include "VLGPGKeyManager.h"

#include "Assert.h"
#include "MainQueue.h"
#include "NotificationCenter.h"
#include "VLCoreDataInitializer.h"
#include "VLCreateRealGPGKeyOperation.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGitContextManager.h"
#include "VLReloadGPGKeysOperation.h"

namespace {

QString defaultGPGPath()
{
    const auto binary = VLGPGBinaryManager::sharedManager().defaultGPGBinary();
    return binary ? binary->path() : QString();
}

std::shared_ptr<VLReloadGPGKeysOperation> makeReloadOperation()
{
    VL_ASSERT_MAIN_THREAD();
    const auto background = VLGitContextManager::sharedManager().backgroundContext();
    if (!background)
        return nullptr;
    return std::make_shared<VLReloadGPGKeysOperation>(
        defaultGPGPath(),
        VLCoreDataInitializer::makeCommandContext(background, QStringLiteral("ReloadGPGKeys")));
}

} // namespace

VLGPGKeyManager::VLGPGKeyManager()
    : m_queue(QStringLiteral("VLGPGKeyQueue"), 1)
{
}

VLGPGKeyManager& VLGPGKeyManager::sharedManager()
{
    static VLGPGKeyManager manager;
    return manager;
}

void VLGPGKeyManager::reloadWithCompletionHandler(CompletionHandler completionHandler)
{
    const auto operation = makeReloadOperation();
    if (!operation) {
        MainQueue::async([completionHandler = std::move(completionHandler)] {
            if (completionHandler)
                completionHandler(nullptr);
        });
        return;
    }
    operation->setCompletionBlock([operation, completionHandler = std::move(completionHandler)] {
        const ErrorPtr error = operation->error();
        const std::optional<VLUpdateChangeset> changeset = operation->changeset();
        MainQueue::async([error, changeset, completionHandler] {
            if (!error && changeset && changeset->hasUpdates())
                NotificationCenter::defaultCenter().post(
                    QString::fromLatin1(VLGPGKeysDidUpdateNotification), nullptr,
                    {{QString::fromLatin1(VLGPGKeyNotificationUserInfoChangesetKey),
                      QVariant::fromValue(*changeset)}});
            if (completionHandler)
                completionHandler(error);
        });
    });
    m_queue.addOperation(operation);
}

bool VLGPGKeyManager::reload(ErrorPtr* error)
{
    const auto operation = makeReloadOperation();
    if (!operation)
        return true;
    m_queue.addOperation(operation);
    operation->waitUntilFinished();
    setError(error, operation->error());
    return !operation->error();
}

void VLGPGKeyManager::createRealGPGKey(const QString& username, const QString& email, QByteArray password,
                                       CreateCompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    auto create =
        std::make_shared<VLCreateRealGPGKeyOperation>(defaultGPGPath(), username, email, std::move(password));
    create->setAlgorithm(m_keyAlgorithm);
    create->setCompletionBlock([this, create, completionHandler = std::move(completionHandler)] {
        const QString fingerprint = create->createdKeyFingerprint();
        const ErrorPtr error = create->error();
        MainQueue::async([this, fingerprint, error, completionHandler] {
            if (error) {
                completionHandler(QString(), error);
                return;
            }
            reloadWithCompletionHandler([fingerprint, completionHandler](const ErrorPtr& reloadError) {
                completionHandler(reloadError ? QString() : fingerprint, reloadError);
            });
        });
    });
    m_queue.addOperation(create);
}

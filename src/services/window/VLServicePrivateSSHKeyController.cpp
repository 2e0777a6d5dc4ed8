#include "VLServicePrivateSSHKeyController.h"

#include "KDKeychain.h"
#include "KDURLAdditions.h"
#include "MainQueue.h"
#include "VLSSHAgent.h"
#include "VLValidator.h"

#include <QCoreApplication>
#include <QFile>
#include <QThreadPool>

namespace {

// A key file is a few KiB; only its first line matters here.
bool isPrivateKeyFile(const QString& keyPath)
{
    QFile file(keyPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4096);
    return head.startsWith("-----BEGIN ") && head.contains("PRIVATE KEY-----");
}

VLServicePrivateSSHKeyController::LoadResult addKey(const QString& askpassPath, const QString& keyPath,
                                                    const std::optional<QString>& passphrase)
{
    VLServicePrivateSSHKeyController::LoadResult result;
    if (!isPrivateKeyFile(keyPath)) {
        result.error = VLValidator::makeValidationErrorWithMessage(
            QCoreApplication::translate("VLServicePrivateSSHKeyController",
                                        "“%1” is not a private SSH key file.")
                .arg(keyPath));
        return result;
    }
    const QString service = QString::fromLatin1(VLSSHKeyPassphraseKeychainService);
    const QString account = KDNormalizedPath(keyPath);
    std::optional<QByteArray> previous;
    if (passphrase) {
        previous = KDKeychain::genericPassword(service, account, nullptr);
        if (!KDKeychain::setGenericPassword(passphrase->toUtf8(), service, account, &result.error))
            return result;
    }
    ErrorPtr error;
    if (VLSSHAgent(askpassPath).addPrivateKey(keyPath, &error))
        return result;
    // A refused passphrase is not kept: the one before it comes back.
    if (passphrase) {
        if (previous)
            KDKeychain::setGenericPassword(*previous, service, account, nullptr);
        else
            KDKeychain::removeGenericPassword(service, account, nullptr);
    }
    result.needsPassphrase = error && error->domain() == QLatin1String(VLSSHAgentErrorDomain) &&
                             error->code() == int(VLSSHAgentErrorCode::KeyNotAdded);
    result.error = error;
    return result;
}

} // namespace

VLServicePrivateSSHKeyController::VLServicePrivateSSHKeyController(QString askpassPath)
    : m_askpassPath(std::move(askpassPath))
{
}

void VLServicePrivateSSHKeyController::loadPrivateKey(const QString& keyPath,
                                                      CompletionHandler completionHandler)
{
    load(keyPath, std::nullopt, std::move(completionHandler));
}

void VLServicePrivateSSHKeyController::loadPrivateKeyWithPassphrase(const QString& keyPath,
                                                                    const QString& passphrase,
                                                                    CompletionHandler completionHandler)
{
    load(keyPath, passphrase, std::move(completionHandler));
}

void VLServicePrivateSSHKeyController::load(const QString& keyPath, const std::optional<QString>& passphrase,
                                            CompletionHandler completionHandler)
{
    QThreadPool::globalInstance()->start([this, lifetime = std::weak_ptr<int>(m_lifetime),
                                          askpass = m_askpassPath, keyPath, passphrase, completionHandler] {
        const LoadResult result = addKey(askpass, keyPath, passphrase);
        MainQueue::async([this, lifetime, keyPath, result, completionHandler] {
            if (lifetime.expired())
                return;
            if (!result.error)
                m_loadedKeyPaths.insert(keyPath);
            if (completionHandler)
                completionHandler(result);
        });
    });
}

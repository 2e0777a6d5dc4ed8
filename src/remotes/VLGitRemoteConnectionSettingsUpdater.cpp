/*
 * Reconciles a remote's stored options with its configuration section. The fetch side and then the
 * push side each find or insert the record for their URL, write the values that differ and add the
 * record to a kept set. A last pass deletes the records that neither side kept. The changeset is
 * filled along the way, so it is complete only after update() has returned.
 */
#include "VLGitRemoteConnectionSettingsUpdater.h"

#include "ManagedObjectContext.h"
#include "VLGitConfigKeys.h"
#include "VLGitRemote.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRemoteURLCredentials.h"
#include "VLGitRepository.h"

#include <QSet>

// The section is held by reference and must outlive the call to update().
VLGitRemoteConnectionSettingsUpdater::VLGitRemoteConnectionSettingsUpdater(
    std::shared_ptr<VLGitRemote> remote, const ZODivRemote& gitRemote)
    : m_remote(std::move(remote))
    , m_gitRemote(gitRemote)
{
}

void VLGitRemoteConnectionSettingsUpdater::update()
{
    ManagedObjectContext& context = *m_remote->managedObjectContext();
    QSet<const VLGitRemoteConnectionOptions*> kept;
    const auto repository = m_remote->repository();
    const ObjectID repositoryID = repository ? repository->objectID() : ObjectID();
    const auto apply = [&](VLGitRemoteConnectionType side) {
        // The section's keys come lower-cased.
        const auto value = [&](const QString& key) { return m_gitRemote.lastConfigValue(key.toLower()); };
        const QString url = VLGitRemoteURLCredentials::sharedCredentials().keptURLForConfiguredURL(
            repositoryID, value(VLGitConfigKeys::URLKey(side)));
        // A side without a URL keeps nothing. When neither side has one, the kept set stays empty
        // and the last loop deletes all the remote's records.
        if (url.isEmpty())
            return;
        auto options = m_remote->connectionOptionsForRemoteURL(url);
        if (!options) {
            options = context.insert<VLGitRemoteConnectionOptions>();
            options->setRemoteURL(url);
            options->setToOne(QStringLiteral("remote"), m_remote);
        }
        // A push URL that is the fetch URL shares its options: the push side's absent keys leave
        // the fetch side's (git pushes through the remote's proxy), where they had emptied them.
        const bool isShared = kept.contains(options.get());
        // Only what differs is written: an absent value and an empty one are alike.
        const QString account = value(VLGitConfigKeys::serviceAccountIdentifierKey(side));
        // With equal URLs, a fetch account "a" survives an absent push key, while a push key "b"
        // replaces it. On a record that is not shared, an absent key clears the stored value.
        if (options->serviceAccountIdentifier() != account && !(isShared && account.isEmpty()))
            options->setServiceAccountIdentifier(account);
        QString keyPath = value(VLGitConfigKeys::privateKeyPathKey(side));
        if (keyPath.isEmpty() && side == VLGitRemoteConnectionType::Downstream)
            keyPath = value(QStringLiteral("vlSSHKey")); // the key's former name
        if (options->privateKeyPath() != keyPath && !(isShared && keyPath.isEmpty()))
            options->setPrivateKeyPath(keyPath);
        const QString proxy = value(VLGitConfigKeys::proxyKey(side));
        if (options->httpProxy() != proxy && !(isShared && proxy.isEmpty()))
            options->setHTTPProxy(proxy);
        const QString verification = value(VLGitConfigKeys::sslVerifyKey(side));
        const bool skipsVerification = verification == QLatin1String("true");
        if (options->skipsSSLCertificateVerification() != skipsVerification &&
            !(isShared && verification.isEmpty()))
            options->setSkipsSSLCertificateVerification(skipsVerification);
        // Added only after the values are written: isShared must be false on a record's first
        // visit, or absent keys would no longer clear old values.
        kept.insert(options.get());
        // Tested first, so that a new record counts as inserted although its values were just set.
        if (options->isInserted())
            m_changeset.addInsertedObject(*options);
        else if (options->isUpdated())
            m_changeset.addUpdatedObject(*options);
    };
    // Fetch goes first because the second side overlays the first. In the reverse order, an absent
    // fetch key would leave the push side's value standing.
    apply(VLGitRemoteConnectionType::Downstream);
    apply(VLGitRemoteConnectionType::Upstream);
    for (const auto& options : m_remote->allConnectionOptions()) {
        if (kept.contains(options.get()))
            continue;
        // When a URL changes from A to B, B got a record above and A's ends here.
        m_changeset.addDeletedObject(*options);
        context.deleteObject(options);
    }
}

#pragma once

#include "Error.h"
#include "OperationQueue.h"
#include "VLGPGKeyDescription.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class ManagedObjectContext;

inline constexpr char VLGPGKeysDidUpdateNotification[] = "VLGPGKeysDidUpdateNotification";
// A VLUpdateChangeset of key records.
inline constexpr char VLGPGKeyNotificationUserInfoChangesetKey[] = "VLGPGKeyNotificationUserInfoChangesetKey";
inline constexpr char VLGPGKeysBackupFileName[] = "gpg-keys.plist";
// On: the Git Config and User Profiles panes warn when a signing key's e-mail is not the
// identity's, and committing with such a key asks first.
inline constexpr char VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail[] =
    "VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail";

// The work on the key records, one piece at a time on the key queue, so that a key generation
// never overlaps a reload. Runs with the default gpg of VLGPGBinaryManager. Main thread only.
// The backup file keeps the records' names, e-mails and fingerprints for a store rebuilt empty,
// since gpg is asked only once something needs keys.
class VLGPGKeyManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    using CreateCompletionHandler = std::function<void(const QString& fingerprint, const ErrorPtr& error)>;
    static VLGPGKeyManager& sharedManager();

    // Posts VLGPGKeysDidUpdateNotification for a reload that changed records, then calls the
    // handler (optional); both on the main queue. A reload that changed records, or found no backup
    // file, writes it; its failure is logged, the reload stands.
    void reloadWithCompletionHandler(CompletionHandler completionHandler);
    // Waits; posts nothing.
    bool reload(ErrorPtr* error);
    // Runs the handler once the records hold a listing of this run: at once after a reload that
    // succeeded, else when the reload under way ends, else after one it starts (finding the default
    // gpg first where nothing did yet). A failed listing is logged, and the handler runs anyway.
    void performWithLoadedKeys(std::function<void()> handler);
    // The keys the last reload found that gpg will not sign with (revoked, expired, certify only);
    // a change of them posts VLGPGKeysDidUpdateNotification as a change of the records does.
    const QList<VLGPGKeyDescription>& unusableKeyDescriptions() const { return m_unusableKeyDescriptions; }
    // The one of them a configured signing key names (by the keys' one match rule), if any.
    std::optional<VLGPGKeyDescription> unusableKeyForSigningKey(const QString& signingKey) const;
    // Makes the key, then reloads the records; the handler (main queue) gets the new key's
    // fingerprint. The passphrase is wiped once handed to gpg.
    void createRealGPGKey(const QString& username, const QString& email, QByteArray password,
                          CreateCompletionHandler completionHandler);

    // Empty: no backup is written or restored (before start-up configured it).
    QString backupFilePath() const { return m_backupFilePath; }
    void setBackupFilePath(const QString& path) { m_backupFilePath = path; }
    // Waits. An XML property list of "username", "email" and "fingerprint" dictionaries, in the
    // records' fetch order.
    bool createBackup(ErrorPtr* error);
    // Waits; for start-up on a store rebuilt empty. Makes a record of each entry with fingerprint,
    // name and e-mail and posts the change; a missing file restores nothing, a file with an
    // element that is not a dictionary nothing either. Answers how many records it made.
    std::optional<int> restoreBackup(ErrorPtr* error);
    // None with the reader's error for data that is no property list; an empty list for one of
    // another shape.
    static std::optional<QList<VLGPGKeyDescription>> gpgKeyDescriptionsWithData(const QByteArray& data,
                                                                                ErrorPtr* error);

    // "default" for the application; tests choose a quick algorithm.
    void setKeyAlgorithm(const QString& algorithm) { m_keyAlgorithm = algorithm; }

private:
    VLGPGKeyManager();

    void backUpAfterReload(bool changedRecords);
    void reloadUnlessUnderWay(std::function<void()> handler);

    OperationQueue m_queue;
    QString m_keyAlgorithm = QStringLiteral("default");
    QString m_backupFilePath;
    QList<VLGPGKeyDescription> m_unusableKeyDescriptions;
    // The store the last listing that succeeded went into: one made since holds none.
    std::weak_ptr<ManagedObjectContext> m_listedContext;
    int m_reloadsUnderWay = 0;
    QList<std::function<void()>> m_reloadWaiters;
};

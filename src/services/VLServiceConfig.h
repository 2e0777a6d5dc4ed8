#pragma once

#include <QStringList>
#include <QUrl>
#include <chrono>

inline constexpr char VLServiceAccountsBackupFileName[] = "service-accounts-v3.plist";
inline constexpr char VLServiceAccountsVersion2BackupFileName[] = "service-accounts-v2.plist";
inline constexpr char VLServiceAccountsVersion1BackupFileName[] = "service-accounts.plist";

// The settings of the hosting-services area, filled once by its start-up step and then only read.
class VLServiceConfig {
public:
    static VLServiceConfig& sharedConfig();

    QUrl backupFileURL;
    int backupFormat = 3;
    // An account or its organisations updated more recently than this are not fetched again
    // unless forced.
    std::chrono::seconds updateTimeInterval{30};

    // What a GitHub Enterprise authorization record of this installation asks for: the fingerprint
    // that finds the record again, its note (naming this computer), a note URL when set and the
    // scopes.
    QString gitHubAppFingerprint;
    QString gitHubAppNote;
    QUrl gitHubAppNoteURL;
    QStringList gitHubAppScopes;

    // The installation's fingerprint: HMAC-SHA-256 of the machine's identifier keyed with a random
    // salt made once per installation and kept in the user defaults, so it is stable across runs
    // and tells nothing of the machine.
    static QString installationFingerprint();
    // Fills the GitHub application's values from this machine and the user defaults.
    void configureGitHubApplication();
};

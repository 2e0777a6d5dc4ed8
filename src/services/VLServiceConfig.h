#pragma once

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
};

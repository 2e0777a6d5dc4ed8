#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "OperationQueue.h"
#include "VLGitUserProfileDescription.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class ManagedObjectContext;
class VLGitUserProfile;
class VLUpdateChangeset;

inline constexpr char VLGitUserProfilesDidUpdateNotification[] = "VLGitUserProfilesDidUpdateNotification";
// A VLUpdateChangeset of profile records.
inline constexpr char VLGitUserProfilesNotificationUserInfoChangesetKey[] =
    "VLGitUserProfilesNotificationUserInfoChangesetKey";
inline constexpr char VLGitUserProfilesBackupFileName[] = "git-user-profiles.plist";

// The user profiles: their changes, one at a time on the profile queue in a context of their own,
// and their backup file, written after every change, since profiles, unlike keys, cannot be read
// back from anywhere else. Handlers run on the main queue. Main thread only.
class VLGitUserProfileManager {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;
    static VLGitUserProfileManager& sharedManager();

    // The description's values, checked: a title, name and e-mail of more than white space, no
    // line break, no "<" or ">" in name or e-mail (git would write another identity).
    static bool validateDescription(const VLGitUserProfileDescription& description, ErrorPtr* error);
    // The same rule for a name and e-mail alone, which git would write as an identity.
    static bool validateIdentity(const QString& name, const QString& email, ErrorPtr* error);

    void createGitUserProfile(const VLGitUserProfileDescription& description,
                              CompletionHandler completionHandler);
    // Waits; writes no backup. For start-up.
    bool createGitUserProfile(const VLGitUserProfileDescription& description, ErrorPtr* error);
    void updateGitUserProfile(const ObjectID& profileID, const VLGitUserProfileDescription& description,
                              CompletionHandler completionHandler);
    void deleteGitUserProfile(const ObjectID& profileID, CompletionHandler completionHandler);

    // Empty: no backup is written or restored (before start-up configured it).
    QString backupFilePath() const { return m_backupFilePath; }
    void setBackupFilePath(const QString& path) { m_backupFilePath = path; }
    // Waits. Restores adds the backup's profiles, skipping entries without title, name or e-mail.
    bool createBackup(ErrorPtr* error);
    std::optional<int> restoreBackup(ErrorPtr* error);
    static std::optional<QList<VLGitUserProfileDescription>> descriptionsWithData(const QByteArray& data,
                                                                                  ErrorPtr* error);

    static QString descriptionTitle(const QString& name, const QString& email, const QString& fingerprint);

private:
    VLGitUserProfileManager();
    using Edit =
        std::function<bool(ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr* error)>;
    static Edit createEdit(const VLGitUserProfileDescription& description);
    static std::shared_ptr<class VLGitUserProfileOperation>
    makeCreateOperation(const VLGitUserProfileDescription& description);
    void performEdit(const QString& title, Edit edit, CompletionHandler completionHandler);

    OperationQueue m_queue;
    QString m_backupFilePath;
};

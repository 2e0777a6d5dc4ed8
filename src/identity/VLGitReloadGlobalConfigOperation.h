#pragma once

#include "ObjectID.h"
#include "VLGitOperation.h"

#include <QVariantMap>
#include <optional>

class VLGitGPGConfig;
class VLGitUser;

// Mirrors the user's global Git identity and signing settings into the global user and GPG
// configuration records, making them when they are missing. The records are found by the IDs it
// was given, else as the records without a repository. A failed save is the operation's error.
class VLGitReloadGlobalConfigOperation : public VLGitOperation {
public:
    VLGitReloadGlobalConfigOperation(std::optional<ObjectID> userID, std::optional<ObjectID> gpgConfigID,
                                     std::shared_ptr<ManagedObjectContext> managedObjectContext);
    VLGitReloadGlobalConfigOperation(const std::shared_ptr<VLGitUser>& user,
                                     const std::shared_ptr<VLGitGPGConfig>& gpgConfig,
                                     std::shared_ptr<ManagedObjectContext> managedObjectContext);

    QString title() const override;
    // After a successful run: the global settings set Git LFS's filter (`git lfs install`), so that
    // git downloads the LFS files of every clone and checkout.
    bool filtersLFSFiles() const { return m_filtersLFSFiles; }

    // Applies the identity keys: name and e-mail only together, the key cleared when it is unset.
    static void updateUserWithGitConfigValues(VLGitUser& user, const QVariantMap& values);

protected:
    void execute() override;

private:
    bool updateRecordsWithGitConfigValues(ManagedObjectContext& context, const QVariantMap& values,
                                          VLUpdateChangeset& changeset);

    const std::optional<ObjectID> m_userID;
    const std::optional<ObjectID> m_gpgConfigID;
    bool m_filtersLFSFiles = false;
};

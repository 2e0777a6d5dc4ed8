#pragma once

#include "Error.h"
#include "ObjectID.h"
#include "VLServiceAccountCredentials.h"

#include <atomic>
#include <mutex>
#include <optional>

class ManagedObjectContext;

// One account's credentials read once for the operations of one sync that act for it: the first
// of them to run reads the record and the keychain, the others take that read's result, its error
// included. Each keychain read is a round trip to the keyring daemon, and a sync runs one
// operation per organisation. Kept only as long as those operations.
class VLSharedServiceAccountCredentials {
public:
    // Credentials an earlier step of the sync read (the profile's update) are taken instead of a
    // keychain read while the record still gives the same ones but for their secrets.
    explicit VLSharedServiceAccountCredentials(
        const ObjectID& serviceAccountID,
        std::optional<VLServiceAccountCredentials> readBefore = std::nullopt);

    const ObjectID& serviceAccountID() const { return m_serviceAccountID; }
    // As the loader answers; read once, in the context of the first operation that asks.
    std::optional<VLServiceAccountCredentials> credentials(ManagedObjectContext& context, ErrorPtr* error);
    // What an operation's read gave, without reading or waiting for a read under way: none before
    // it, or when it failed. For a thread that must not read the keychain.
    std::optional<VLServiceAccountCredentials> credentialsAlreadyRead() const;

private:
    bool recordGivesCredentialsReadBefore(ManagedObjectContext& context) const;

    ObjectID m_serviceAccountID;
    std::optional<VLServiceAccountCredentials> m_readBefore;
    std::mutex m_mutex;
    // Set once the read's result is in place, which stays as it is from then on.
    std::atomic<bool> m_isRead{false};
    std::optional<VLServiceAccountCredentials> m_credentials;
    ErrorPtr m_error;
};

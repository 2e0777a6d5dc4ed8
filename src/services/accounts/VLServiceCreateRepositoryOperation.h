#pragma once

#include "ObjectID.h"
#include "VLServiceAccountOperation.h"
#include "VLServiceEnumerations.h"
#include "VLServiceRepositoryCreationInfo.h"
#include "VLUpdateChangeset.h"

#include <functional>
#include <mutex>
#include <optional>

class VLServiceAccount;
class VLServiceRepositoryAdapter;

// Creates an empty repository on the account's service (in an organisation's or group's space
// for an organisation account) and records the answer as the account's repository. One member per
// service family sends the request.
class VLServiceCreateRepositoryOperation : public VLServiceAccountOperation {
public:
    // The stored repository's ID, or why there is none. Main queue.
    using CompletionHandler =
        std::function<void(const std::optional<ObjectID>& repositoryID, const ErrorPtr& error)>;

    // The member for the account's service type; none for a type that cannot create.
    static std::shared_ptr<VLServiceCreateRepositoryOperation>
    operationWithManagedObjectContext(const std::shared_ptr<ManagedObjectContext>& context,
                                      const VLServiceAccount& serviceAccount,
                                      const VLServiceRepositoryCreationInfo& creationInfo);
    // Runs the creation on the services queue and announces the new repository. A type that
    // cannot create fails with an error that says so; the handler is called exactly once.
    static void createRepository(const VLServiceRepositoryCreationInfo& creationInfo,
                                 const VLServiceAccount& serviceAccount, CompletionHandler completionHandler);

    VLServiceCreateRepositoryOperation(std::shared_ptr<ManagedObjectContext> context,
                                       const ObjectID& serviceAccountID,
                                       VLServiceRepositoryCreationInfo creationInfo);

    QString title() const override;
    QVariantMap parameters() const override;
    const VLServiceRepositoryCreationInfo& serviceRepositoryCreationInfo() const { return m_creationInfo; }
    // Read after the operation ended.
    std::optional<ObjectID> createdServiceRepositoryID() const;
    std::optional<VLUpdateChangeset> changeset() const;

protected:
    void execute() override;
    // Starts the request and waits for its answer, which sets the created repository or the
    // response error.
    virtual void performFetchRequest() = 0;
    void setCreatedServiceRepository(std::shared_ptr<const VLServiceRepositoryAdapter> repository);
    // The service's refusal with the creation's own texts.
    ErrorPtr creationErrorWithServiceError(const ErrorPtr& serviceError) const;

    // Copied from the account before the request.
    bool isOrganizationAccount() const { return m_isOrganizationAccount; }
    const QString& accountUsername() const { return m_accountUsername; }
    const QString& accountIdentifier() const { return m_accountIdentifier; }
    const QString& accountSlug() const { return m_accountSlug; }

private:
    bool loadServiceAccount();
    bool storeCreatedRepository(const VLServiceRepositoryAdapter& created, ErrorPtr* error);

    const VLServiceRepositoryCreationInfo m_creationInfo;
    bool m_isOrganizationAccount = false;
    QString m_accountUsername;
    QString m_accountIdentifier;
    QString m_accountSlug;
    mutable std::mutex m_resultMutex;
    std::shared_ptr<const VLServiceRepositoryAdapter> m_createdRepository;
    std::optional<ObjectID> m_createdRepositoryID;
    std::optional<VLUpdateChangeset> m_changeset;
};

#pragma once

#include "Error.h"
#include "VLServiceEnumerations.h"
#include "VLServiceRepositoryCreationInfo.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class VLServiceAccount;
class VLServiceRepository;

// What the user types for a repository to create on a service, the owners and access types to
// choose from, and the checks that enable Create. One subclass per service family says which
// fields and owners it has and in which order it checks. Owners come from the stored accounts;
// nothing is sent. Main thread only.
class VLServicesRepositoryInputController {
public:
    // What the owner list holds, for the form's label.
    enum class OwnerKind { None, Account, Namespace, Project };
    struct AccessType {
        QString title;
        VLServiceRepositoryAccessType value;
    };

    // The controller of the account's service family; none for a custom server.
    static std::unique_ptr<VLServicesRepositoryInputController>
    controllerWithServiceAccount(const std::shared_ptr<VLServiceAccount>& serviceAccount);

    explicit VLServicesRepositoryInputController(std::shared_ptr<VLServiceAccount> serviceAccount);
    virtual ~VLServicesRepositoryInputController();

    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }

    virtual bool hasRepositoryTitle() const { return false; }
    virtual bool hasRepositoryDescription() const { return false; }
    virtual OwnerKind ownerKind() const { return OwnerKind::Account; }
    // Private and Public unless the family says otherwise; none where it sends no access.
    virtual QList<AccessType> accessTypes() const;

    QString repositoryName() const { return m_repositoryName; }
    void setRepositoryName(const QString& name) { m_repositoryName = name; }
    QString repositoryTitle() const { return m_repositoryTitle; }
    void setRepositoryTitle(const QString& title) { m_repositoryTitle = title; }
    QString repositoryDescription() const { return m_repositoryDescription; }
    void setRepositoryDescription(const QString& description) { m_repositoryDescription = description; }
    VLServiceRepositoryAccessType selectedAccessType() const { return m_selectedAccessType; }
    void setSelectedAccessType(VLServiceRepositoryAccessType type) { m_selectedAccessType = type; }

    // Without leading and trailing white space and line breaks.
    QString sanitizedRepositoryName() const { return m_repositoryName.trimmed(); }
    QString sanitizedRepositoryTitle() const { return m_repositoryTitle.trimmed(); }
    QString sanitizedRepositoryDescription() const { return m_repositoryDescription.trimmed(); }

    // The owners to choose from, built once; empty for a family without a choice.
    const QList<std::shared_ptr<VLServiceAccount>>& owners();
    // Where the repository is created: the chosen owner, else the opened account. Null when the
    // family needs an owner and there is none to offer (an Azure DevOps account without projects).
    std::shared_ptr<VLServiceAccount> selectedOwner();
    void setSelectedOwner(std::shared_ptr<VLServiceAccount> owner);
    // Why nothing can be created whatever is typed; empty while an owner can be chosen.
    QString missingOwnerMessage() const;

    // The whole check. A required field left empty fails without an error; a malformed or
    // taken name with its validation error.
    virtual bool validate(ErrorPtr* error);
    // The trimmed input, as it was checked.
    VLServiceRepositoryCreationInfo serviceRepositoryCreationInfo() const;

protected:
    // The user account the owners hang under: the opened account, or an organisation's parent.
    std::shared_ptr<VLServiceAccount> baseAccount() const;
    virtual QList<std::shared_ptr<VLServiceAccount>> makeOwners() const;
    virtual std::shared_ptr<VLServiceAccount>
    initialOwner(const QList<std::shared_ptr<VLServiceAccount>>& owners) const;
    // Whether capitals count as a malformed name.
    virtual bool namesAreLowerCase() const { return false; }

    static bool validateStringNotEmpty(const QString& string);
    bool validateRepositoryNameFormat(const QString& name, ErrorPtr* error) const;
    bool validateUniqueRepositoryName(const QString& name, ErrorPtr* error);
    static ErrorPtr makeValidationErrorWithMessage(const QString& message);
    static QList<std::shared_ptr<VLServiceAccount>>
    sortedByUsername(QList<std::shared_ptr<VLServiceAccount>> accounts);

private:
    const std::shared_ptr<VLServiceAccount> m_serviceAccount;
    QString m_repositoryName;
    QString m_repositoryTitle;
    QString m_repositoryDescription;
    VLServiceRepositoryAccessType m_selectedAccessType = VLServiceRepositoryAccessType::Private;
    std::optional<QList<std::shared_ptr<VLServiceAccount>>> m_owners;
    std::shared_ptr<VLServiceAccount> m_selectedOwner;
};

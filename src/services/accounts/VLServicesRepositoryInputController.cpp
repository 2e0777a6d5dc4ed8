/*
 * Holds the input for a new repository and decides whether it may be created. The factory picks a
 * subclass by the account's API family; the subclass varies the form through virtual methods,
 * while the common checks and the owner list are worked out here. The owner list and the selected
 * owner are set together on first use, so code that needs an owner goes through owners(). Checking
 * and building the creation info both start from the trimmed text, so the name that was checked is
 * the name handed on.
 */
#include "VLServicesRepositoryInputController.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "VLService.h"
#include "VLServiceAPIFamily.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"
#include "VLServicesAzureDevOpsRepositoryController.h"
#include "VLServicesBeanstalkRepositoryController.h"
#include "VLServicesBitbucketRepositoryController.h"
#include "VLServicesGitHubRepositoryController.h"
#include "VLServicesGitLabRepositoryController.h"
#include "VLServicesStashRepositoryController.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>

namespace {

// The context is spelled out so that subclasses using the same one share these translations.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLServicesRepositoryInputController", text);
}

} // namespace

std::unique_ptr<VLServicesRepositoryInputController>
VLServicesRepositoryInputController::controllerWithServiceAccount(
    const std::shared_ptr<VLServiceAccount>& serviceAccount)
{
    VL_PARAMETER_ASSERT(serviceAccount, "serviceAccount");
    // A missing account or service is looked up as type None instead of being dereferenced.
    const auto service = serviceAccount ? serviceAccount->service() : nullptr;
    switch (apiFamily(service ? service->type() : VLServiceType::None)) {
    case VLServiceAPIFamily::GitHub:
        return std::make_unique<VLServicesGitHubRepositoryController>(serviceAccount);
    case VLServiceAPIFamily::Bitbucket:
        return std::make_unique<VLServicesBitbucketRepositoryController>(serviceAccount);
    case VLServiceAPIFamily::Stash:
        return std::make_unique<VLServicesStashRepositoryController>(serviceAccount);
    case VLServiceAPIFamily::GitLab:
        return std::make_unique<VLServicesGitLabRepositoryController>(serviceAccount);
    case VLServiceAPIFamily::AzureDevOps:
        return std::make_unique<VLServicesAzureDevOpsRepositoryController>(serviceAccount);
    case VLServiceAPIFamily::Beanstalk:
        return std::make_unique<VLServicesBeanstalkRepositoryController>(serviceAccount);
    default:
        // Callers must expect null: a family without a case above has no form.
        return nullptr;
    }
}

VLServicesRepositoryInputController::VLServicesRepositoryInputController(
    std::shared_ptr<VLServiceAccount> serviceAccount)
    : m_serviceAccount(std::move(serviceAccount))
{
    VL_PARAMETER_ASSERT(m_serviceAccount, "serviceAccount");
}

VLServicesRepositoryInputController::~VLServicesRepositoryInputController() = default;

QList<VLServicesRepositoryInputController::AccessType>
VLServicesRepositoryInputController::accessTypes() const
{
    return {{tr("Private"), VLServiceRepositoryAccessType::Private},
            {tr("Public"), VLServiceRepositoryAccessType::Public}};
}

std::shared_ptr<VLServiceAccount> VLServicesRepositoryInputController::baseAccount() const
{
    // An organisation whose parent is not found falls through and serves as its own base.
    if (m_serviceAccount->isOrganizationAccountType())
        if (auto parent = m_serviceAccount->parentUserAccount())
            return parent;
    return m_serviceAccount;
}

QList<std::shared_ptr<VLServiceAccount>>
VLServicesRepositoryInputController::sortedByUsername(QList<std::shared_ptr<VLServiceAccount>> accounts)
{
    // Must come before the sort, whose comparison dereferences each account.
    accounts.removeIf([](const auto& account) { return !account || account->isMarkedForDeletion(); });
    // Names that differ only in case keep the order they came in.
    std::stable_sort(accounts.begin(), accounts.end(), [](const auto& left, const auto& right) {
        return left->username().compare(right->username(), Qt::CaseInsensitive) < 0;
    });
    return accounts;
}

QList<std::shared_ptr<VLServiceAccount>> VLServicesRepositoryInputController::makeOwners() const
{
    const auto base = baseAccount();
    return QList<std::shared_ptr<VLServiceAccount>>{base} + sortedByUsername(base->allOrganizations());
}

std::shared_ptr<VLServiceAccount> VLServicesRepositoryInputController::initialOwner(
    const QList<std::shared_ptr<VLServiceAccount>>& owners) const
{
    // Compares pointers, so the opened account is found only if the very same object is in the
    // list. Otherwise the first owner is taken, or null from an empty list.
    return owners.contains(m_serviceAccount) ? m_serviceAccount : owners.value(0);
}

const QList<std::shared_ptr<VLServiceAccount>>& VLServicesRepositoryInputController::owners()
{
    // Built on first use rather than in the constructor, where the virtual calls would not reach
    // the subclass. Later changes to the accounts do not add or remove entries.
    if (!m_owners) {
        m_owners = ownerKind() == OwnerKind::None ? QList<std::shared_ptr<VLServiceAccount>>() : makeOwners();
        m_selectedOwner = ownerKind() == OwnerKind::None ? m_serviceAccount : initialOwner(*m_owners);
    }
    return *m_owners;
}

std::shared_ptr<VLServiceAccount> VLServicesRepositoryInputController::selectedOwner()
{
    // Called for its side effect: it sets m_selectedOwner the first time.
    owners();
    return m_selectedOwner;
}

// Another owner is ignored without notice. Asking owners() first also means the initial choice is
// already made and cannot overwrite this one later.
void VLServicesRepositoryInputController::setSelectedOwner(std::shared_ptr<VLServiceAccount> owner)
{
    // Only one of the offered owners: the form cannot hand in another.
    if (owners().contains(owner))
        m_selectedOwner = std::move(owner);
}

QString VLServicesRepositoryInputController::missingOwnerMessage() const
{
    if (ownerKind() != OwnerKind::Project)
        return {};
    // owners() fills its cache and so is not const; the controller itself must therefore not be
    // declared const.
    auto* self = const_cast<VLServicesRepositoryInputController*>(this);
    return self->owners().isEmpty() ? tr("This account has no projects. Create a project on the service "
                                         "first, then reload the account.")
                                    : QString();
}

bool VLServicesRepositoryInputController::validateStringNotEmpty(const QString& string)
{
    return !string.trimmed().isEmpty();
}

ErrorPtr VLServicesRepositoryInputController::makeValidationErrorWithMessage(const QString& message)
{
    return VLAppErrors::appValidationErrorWithMessage(message);
}

// Expects a trimmed name, since $ would also match before a closing line break. "Site" passes
// where any case is allowed but fails where names must be lower case; "my site" fails both for its
// space.
bool VLServicesRepositoryInputController::validateRepositoryNameFormat(const QString& name,
                                                                       ErrorPtr* error) const
{
    static const QRegularExpression anyCase(QStringLiteral("^[a-z0-9\\-_\\.]+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression lowerCase(QStringLiteral("^[a-z0-9\\-_\\.]+$"));
    // "." and ".." name the folder itself and its parent on every service's disk.
    const bool valid = name != QLatin1String(".") && name != QLatin1String("..") &&
                       (namesAreLowerCase() ? lowerCase : anyCase).match(name).hasMatch();
    if (!valid)
        setError(error, makeValidationErrorWithMessage(tr("This repository name is not valid")));
    return valid;
}

bool VLServicesRepositoryInputController::validateUniqueRepositoryName(const QString& name, ErrorPtr* error)
{
    // The owner the repository is created in: a name taken in another owner is free here.
    const auto owner = selectedOwner();
    // There is nothing to compare with; for a family whose owners are projects,
    // missingOwnerMessage explains the lack.
    if (!owner)
        return true;
    const auto repositories = owner->allRepositories();
    // The services keep one repository per name whatever its case: "Site" takes "site".
    const bool taken = std::any_of(repositories.begin(), repositories.end(), [&](const auto& repository) {
        return repository && repository->name().compare(name, Qt::CaseInsensitive) == 0;
    });
    if (taken)
        setError(error, makeValidationErrorWithMessage(tr("A repository with this name already exists")));
    return !taken;
}

bool VLServicesRepositoryInputController::validate(ErrorPtr* error)
{
    const QString name = sanitizedRepositoryName();
    // A typed " Site " is checked as "Site". Input of blanks alone becomes empty and fails with no
    // error, before the format check could call it invalid.
    return validateStringNotEmpty(name) && validateRepositoryNameFormat(name, error) &&
           validateUniqueRepositoryName(name, error);
}

VLServiceRepositoryCreationInfo VLServicesRepositoryInputController::serviceRepositoryCreationInfo() const
{
    VLServiceRepositoryCreationInfo info;
    info.name = sanitizedRepositoryName();
    // Fields the family does not have stay at their defaults, even if a setter was given text.
    if (hasRepositoryTitle())
        info.title = sanitizedRepositoryTitle();
    if (hasRepositoryDescription())
        info.userDescription = sanitizedRepositoryDescription();
    // With no access types offered, the preselected Private is not passed on.
    if (!accessTypes().isEmpty())
        info.accessType = m_selectedAccessType;
    return info;
}

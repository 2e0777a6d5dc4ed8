/*
 * Checks which accounts may own a new repository. A table pairs a service type and the kind of
 * account with the expected refusal, and the fixture builds a matching account in the model store
 * for each row. The validator's full check and its quick ownership test must then agree on each of
 * them.
 */
#include "ModelFixture.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceCreateRepositoryActionValidator.h"

#include <QUrl>

namespace {

using Type = VLServiceType;

class CreateRepositoryActionValidator : public ModelFixture {
protected:
    // Gives the user account "ann", or a project that belongs to her. Both are valid and use a
    // token, so a refusal in the test comes from the kind of account and not from missing
    // credentials.
    std::shared_ptr<VLServiceAccount> account(Type type, bool isProject = false)
    {
        ErrorPtr error;
        // Private service types are self-hosted and need an address; public ones are made from the
        // type alone.
        const auto service = VLService::isPrivateServiceType(type)
                                 ? VLService::fetchOrCreatePrivateServiceWithType(
                                       type, QUrl(QStringLiteral("https://git.example.org/")), mainContext(), &error)
                                 : VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error);
        const auto user = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ann"));
        user->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        user->setValid(true);
        if (!isProject)
            return user;
        const auto project = VLServiceAccount::organizationServiceAccountWithService(service, QStringLiteral("Web"));
        project->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        project->setValid(true);
        // Ties the project to its user account, through which it is reached.
        user->addOrganization(project);
        return project;
    }
};

} // namespace

// Create Repository is offered only where the service makes one: Azure DevOps only in a project,
// never in the user account (its request would be refused after the form was filled in).
TEST_F(CreateRepositoryActionValidator, offersCreationOnlyWhereTheServiceMakesRepositories)
{
    struct Case {
        const char* name;
        Type type;
        bool isProject;
        // Empty where creation is allowed; otherwise the exact reason, in which “ann” is the user
        // name set by the fixture.
        QString refusal;
    };
    const QList<Case> cases{
        {"GitHub user", Type::GitHub, false, {}},
        {"Azure DevOps project", Type::AzureDevOps, true, {}},
        {"Azure DevOps Server project", Type::AzureDevOpsServer, true, {}},
        {"Azure DevOps user", Type::AzureDevOps, false,
         "Azure DevOps keeps repositories in projects: choose a project of “ann” to create one in."},
        {"Azure DevOps Server user", Type::AzureDevOpsServer, false,
         "Azure DevOps keeps repositories in projects: choose a project of “ann” to create one in."},
    };
    for (const Case& c : cases) {
        const auto owner = account(c.type, c.isProject);
        ErrorPtr error;
        EXPECT_EQ(VLServiceCreateRepositoryActionValidator(owner).validateBefore(&error), c.refusal.isEmpty())
            << c.name;
        // No error reads as an empty string, so one comparison covers both outcomes: an allowed
        // case must leave no error behind, a refused one must give its reason word for word.
        EXPECT_EQ(error ? error->localizedFailureReason().toStdString() : std::string(), c.refusal.toStdString())
            << c.name;
        EXPECT_EQ(VLServiceCreateRepositoryActionValidator::isRepositoryOwner(*owner), c.refusal.isEmpty()) << c.name;
    }
}

/*
 * Checks what can be read from a remote's URL once its service is known: owner, repository,
 * whether an organisation owns it, whether it belongs to a linked repository, and the identifier
 * that stands for an account. The reader's functions are static and take the service, repository
 * or account as an argument, so each test only sets up records and compares answers. The service's
 * type decides which URL layout applies, and its API URL may add a path that has to be taken off
 * first.
 */
#include "ManagedObjectContext.h"
#include "ModelFixture.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRemoteURLReader.h"
#include "VLServiceRepository.h"

namespace {

using Type = VLServiceType;
using Reader = VLServiceRemoteURLReader;

// Adds to the model fixture only a short way to obtain a service.
class RemoteURLReader : public ModelFixture {
protected:
    // Without an API URL the type's public service is fetched or created, with one a private
    // service at that address. The check is an EXPECT because ASSERT returns without a value and
    // so cannot be used in a function that returns one.
    std::shared_ptr<VLService> service(Type type, const char* apiURL = nullptr)
    {
        ErrorPtr error;
        auto service = apiURL ? VLService::fetchOrCreatePrivateServiceWithType(
                                    type, QUrl(QLatin1String(apiURL)), mainContext(), &error)
                              : VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error);
        EXPECT_TRUE(service) << (error ? error->debugDescription().toStdString() : "");
        return service;
    }
};

} // namespace

// Each service's URL layouts, https, ssh and scp-style, with and without ".git" or a user; names
// are decoded, and what does not name a repository names none.
TEST_F(RemoteURLReader, eachServiceReadsOwnerAndRepositoryFromItsURLForms)
{
    const auto github = service(Type::GitHub);
    // The API address has a path. The web remotes below share its /gitlab part but not /api/v4:
    // from /gitlab/tools/inner/hammer.git the prefix goes, the last segment is the repository and
    // the rest, "tools/inner", the owner. The scp-style remote has no such prefix, and its owner
    // is simply "ada".
    const auto gitlab = service(Type::GitLabCEEE, "https://code.example.com/gitlab/api/v4");
    const auto stash = service(Type::Stash, "https://stash.example.com");
    const auto azure = service(Type::AzureDevOps, "https://dev.azure.com");
    const auto beanstalk = service(Type::Beanstalk, "https://acme.beanstalkapp.com");
    const auto custom = service(Type::Custom, "https://git.example.com");
    // Stash puts /scm before the project key over https but not over ssh; a key such as PRJ counts
    // as an organisation, while ~ada is a personal owner and loses its tilde. For Azure DevOps the
    // owner is the project "Tools", not the organisation "acme", in all three forms. Beanstalk and
    // custom services report no owner, so the "repos" segment is not passed off as one. Page
    // addresses such as /tree/main, an owner alone, an empty string and a text that starts like a
    // command-line option yield neither name.
    const struct {
        std::shared_ptr<VLService> service;
        const char* remote;
        QString owner;
        QString repository;
        bool organization;
    } rows[] = {
        {github, "https://github.com/ada/tools.git", "ada", "tools", false},
        {github, "https://ada@github.com/ada/tools", "ada", "tools", false},
        {github, "git@github.com:ada/tools.git", "ada", "tools", false},
        {github, "ssh://git@github.com/ada/my%20tools.git", "ada", "my tools", false},
        {github, "https://github.com/ada/tools/tree/main", {}, {}, false},
        {github, "https://github.com/ada", {}, {}, false},
        {gitlab, "https://code.example.com/gitlab/tools/inner/hammer.git", "tools/inner", "hammer", false},
        {gitlab, "git@code.example.com:ada/hammer.git", "ada", "hammer", false},
        {gitlab, "https://code.example.com/gitlab/ada/hammer/-/tree/main", {}, {}, false},
        {stash, "https://ada@stash.example.com/scm/PRJ/hammer.git", "PRJ", "hammer", true},
        {stash, "https://stash.example.com/scm/~ada/hammer.git", "ada", "hammer", false},
        {stash, "ssh://git@stash.example.com:7999/prj/hammer.git", "prj", "hammer", true},
        {azure, "https://acme@dev.azure.com/acme/Tools/_git/hammer", "Tools", "hammer", true},
        {azure, "https://acme.visualstudio.com/DefaultCollection/Tools/_git/hammer", "Tools", "hammer", true},
        {azure, "git@ssh.dev.azure.com:v3/acme/Tools/hammer", "Tools", "hammer", true},
        {beanstalk, "https://acme.git.beanstalkapp.com/hammer.git", {}, "hammer", false},
        {custom, "https://git.example.com/repos/hammer.git", {}, "hammer", false},
        {github, "", {}, {}, false},
        {github, "-upload-pack=touch", {}, {}, false},
    };
    for (const auto& row : rows) {
        // Attaches the remote to every failure within this round of the loop, so the checks below
        // need no message of their own.
        SCOPED_TRACE(row.remote);
        const QString remote = QString::fromLatin1(row.remote);
        // Converted to std::string so that Google Test prints the names as readable text when they
        // differ.
        EXPECT_EQ(Reader::repositoryOwnerName(*row.service, remote).toStdString(), row.owner.toStdString());
        EXPECT_EQ(Reader::repositoryName(*row.service, remote).toStdString(), row.repository.toStdString());
        // Whether an organisation owns it is only asked where a repository is expected; in the
        // other rows the last column is a mere filler.
        if (!row.repository.isEmpty()) {
            EXPECT_EQ(Reader::isOrganizationRepository(*row.service, remote), row.organization);
        }
    }
}

// A remote matches its linked repository by the clone or SSH URL, a user or ".git" aside, and an
// Azure DevOps URL in its legacy and current forms alike; another repository's URL does not.
TEST_F(RemoteURLReader, aRemoteMatchesItsRepositoryInEveryFormButNoOther)
{
    const auto azure = service(Type::AzureDevOps, "https://dev.azure.com");
    // The account's name, "ada", occurs in none of the remotes below, so a match cannot be due to
    // it.
    auto owner = VLServiceAccount::userServiceAccountWithService(azure, QStringLiteral("ada"));
    auto repository = VLServiceRepository::serviceRepositoryWithName(QStringLiteral("hammer"), owner);
    // The two addresses a remote is held against. They have different layouts, /_git/ here and v3/
    // for ssh, so the ssh remote below has its counterpart in the second one.
    repository->setCloneURL(QUrl(QStringLiteral("https://dev.azure.com/acme/Tools/_git/hammer")));
    repository->setSshURLString(QStringLiteral("git@ssh.dev.azure.com:v3/acme/Tools/hammer"));
    // In the legacy form the organisation sits in the host:
    // acme.visualstudio.com/Tools/_git/hammer stands for dev.azure.com/acme/Tools/_git/hammer. The
    // last remote shows that upper case in scheme and host and a slash at the end do not matter;
    // its path keeps the stored spelling.
    for (const char* remote :
         {"https://dev.azure.com/acme/Tools/_git/hammer",
          "https://acme@dev.azure.com/acme/Tools/_git/hammer.git",
          "https://acme.visualstudio.com/Tools/_git/hammer", "git@ssh.dev.azure.com:v3/acme/Tools/hammer",
          "HTTPS://DEV.AZURE.COM/acme/Tools/_git/hammer/"})
        EXPECT_TRUE(Reader::serviceRepositoryMatchesRemoteURL(*repository, QString::fromLatin1(remote)))
            << remote;
    // The first differs only in the repository and the second only in the project, so both parts
    // have to agree. An empty remote matches nothing.
    for (const char* remote :
         {"https://dev.azure.com/acme/Tools/_git/saw", "https://dev.azure.com/acme/Other/_git/hammer", ""})
        EXPECT_FALSE(Reader::serviceRepositoryMatchesRemoteURL(*repository, QString::fromLatin1(remote)))
            << remote;
}

// The identifier a remote's configuration keeps: stable, 64 hexadecimal digits, different for the
// same user name on two servers of one type.
TEST_F(RemoteURLReader, theAccountIdentifierTellsServersAndUsersApart)
{
    // Same type, different host: for the two accounts named "ada" the server is all that can tell
    // them apart.
    const auto one = service(Type::GitLabCEEE, "https://one.example.com");
    const auto two = service(Type::GitLabCEEE, "https://two.example.com");
    const auto adaOne = VLServiceAccount::userServiceAccountWithService(one, QStringLiteral("ada"));
    const auto adaTwo = VLServiceAccount::userServiceAccountWithService(two, QStringLiteral("ada"));
    const auto grace = VLServiceAccount::userServiceAccountWithService(one, QStringLiteral("grace"));
    const QString identifier = Reader::gitRemoteConfigIdentifier(*adaOne);
    EXPECT_EQ(identifier.size(), 64);
    // Computed a second time from the same account: the value must depend on nothing that changes
    // between two calls, since a stored identifier is later compared with a fresh one.
    EXPECT_EQ(identifier, Reader::gitRemoteConfigIdentifier(*adaOne));
    // Each comparison changes one thing against the first account: here the server, in the next
    // line the user name.
    EXPECT_NE(identifier, Reader::gitRemoteConfigIdentifier(*adaTwo));
    EXPECT_NE(identifier, Reader::gitRemoteConfigIdentifier(*grace));
}

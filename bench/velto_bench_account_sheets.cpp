// Opening the publish sheet and an account sheet with 200 accounts and 2,000 organisations, and the
// create sheet's list of 2,000 groups. Prints figures; asserts nothing.
#include "BenchStore.h"
#include "BenchTiming.h"
#include "ManagedObjectContext.h"
#include "PublishRepositoryDialogueViewController.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicesAccountDialogueViewController.h"
#include "VLServicesCreateRepositoryViewController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    // Made before the store and the sheets, since widgets need a QApplication, and destroyed after
    // them because locals go in reverse order.
    QApplication application(argc, argv);
    BenchStore store;
    if (!store.open())
        return 1;

    // 200 accounts of 10 organisations each.
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    ErrorPtr error;
    // 20 servers with 10 users each make the 200 accounts, and 10 groups for each user make 2,000
    // organisations. User and group names repeat from server to server, so only the service tells
    // user3 of one from user3 of another.
    for (int server = 0; server < 20; ++server) {
        const auto service = VLService::fetchOrCreatePrivateServiceWithType(
            VLServiceType::GitLabCEEE, QUrl(QStringLiteral("https://gitlab%1.example.org/").arg(server)),
            context, &error);
        for (int user = 0; user < 10; ++user) {
            const auto account =
                VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("user%1").arg(user));
            account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
            for (int group = 0; group < 10; ++group)
                account->addOrganization(VLServiceAccount::organizationServiceAccountWithService(
                    service, QStringLiteral("group%1-%2").arg(user).arg(group)));
        }
    }
    // Saved ahead of the timed part, so that writing the accounts is not counted as opening a
    // sheet.
    context.save(&error);
    QTemporaryDir folder;
    const auto repository =
        VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(folder.path()), context);
    // The sheet is local to the timed block, so the figure covers building it, showing it,
    // handling the events pending after that, and destroying it again.
    const double open = milliseconds([&] {
        PublishRepositoryDialogueViewController dialogue(repository);
        dialogue.view()->show();
        // Showing a widget leaves layout and painting to posted events; without this call much of
        // that work would fall outside the figure.
        application.processEvents();
    });
    std::printf("publish sheet with 200 accounts and 2,000 organisations: %.1f ms to open\n", open);

    const auto accounts = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(context, nullptr);
    // The fetch stays outside the timing. If it fails or finds nothing, the sheet is opened with a
    // null account instead of one to edit.
    const auto edited = accounts && !accounts->isEmpty() ? accounts->first() : nullptr;
    const double edit = milliseconds([&] {
        auto dialogue = VLServicesAccountDialogueViewController::dialogueForServiceType(
            VLServiceType::GitLabCEEE, edited);
        dialogue->view()->show();
        application.processEvents();
    });
    std::printf("GitLab CE/EE account sheet among 200 accounts: %.1f ms to open\n", edit);

    // One account in 2,000 groups: the create sheet lists them as owners.
    const auto groupsService = VLService::fetchOrCreatePrivateServiceWithType(
        VLServiceType::GitLabCEEE, QUrl(QStringLiteral("https://gitlab-groups.example.org/")), context,
        &error);
    // A service of its own keeps this member apart from the 200 accounts above. It is added after
    // their two sheets have been timed, so its 2,000 groups do not weigh on those figures.
    const auto member = VLServiceAccount::userServiceAccountWithService(groupsService, QStringLiteral("ada"));
    member->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    // Numbers are padded to four digits, from namespace0000 to namespace1999, so that sorting the
    // names as text gives the same order as sorting by number.
    for (int group = 0; group < 2000; ++group)
        member->addOrganization(VLServiceAccount::organizationServiceAccountWithService(
            groupsService, QStringLiteral("namespace%1").arg(group, 4, 10, QLatin1Char('0'))));
    context.save(&error);
    const double namespaces = milliseconds([&] {
        auto dialogue = VLServicesCreateRepositoryViewController::dialogueForServiceAccount(member);
        dialogue->view()->show();
        application.processEvents();
    });
    std::printf("create sheet listing 2,000 groups as owners: %.1f ms to open\n", namespaces);
    return 0;
}

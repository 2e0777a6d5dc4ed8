/*
 * Checks the tree and the change notices a sidebar controller derives from service and account
 * records in a model context. A test creates or alters records through the fixture's helpers, then
 * calls its reload(), which saves the context, has the controller read it again and hands back
 * what the delegate was told. The recorder turns notices into text and treeText() does the same
 * for the tree, so both compare as plain strings. The controller lives through a whole test, so a
 * reload is judged against the tree left by the one before.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicesSidebarItem.h"
#include "VLServicesSidebarItemController.h"
#include "VLServicesSidebarItemControllerDelegate.h"

namespace {

using Type = VLServiceType;

// Writes each notice as a line: "delete 0,2 in ada", "insert 1 in (top)", "update ada,bob".
class NoticeRecorder : public VLServicesSidebarItemControllerDelegate {
public:
    // Grows with each notice in order of arrival until the fixture's reload() empties it.
    QStringList notices;

    void servicesSidebarItemControllerDidReloadItems(VLServicesSidebarItemController&) override
    {
        notices << QStringLiteral("reload");
    }
    void
    servicesSidebarItemControllerDidDeleteItems(VLServicesSidebarItemController&,
                                                const QList<qsizetype>& indexes,
                                                const std::shared_ptr<VLServicesSidebarItem>& parent) override
    {
        notices << QStringLiteral("delete %1 in %2").arg(join(indexes), name(parent));
    }
    void
    servicesSidebarItemControllerDidInsertItems(VLServicesSidebarItemController&,
                                                const QList<qsizetype>& indexes,
                                                const std::shared_ptr<VLServicesSidebarItem>& parent) override
    {
        notices << QStringLiteral("insert %1 in %2").arg(join(indexes), name(parent));
    }
    void
    servicesSidebarItemControllerDidMoveItem(VLServicesSidebarItemController&, qsizetype from, qsizetype to,
                                             const std::shared_ptr<VLServicesSidebarItem>& parent) override
    {
        // The title is filled in last, so a percent sign in it cannot be taken for a marker still
        // to be replaced.
        notices << QStringLiteral("move %1 to %2 in %3").arg(from).arg(to).arg(name(parent));
    }

private:
    static QString join(const QList<qsizetype>& indexes)
    {
        QStringList parts;
        for (const qsizetype index : indexes)
            parts << QString::number(index);
        return parts.join(QLatin1Char(','));
    }
    static QString name(const std::shared_ptr<VLServicesSidebarItem>& item)
    {
        // A null parent stands for the top level, where the services themselves are listed.
        return item ? item->title() : QStringLiteral("(top)");
    }
};

// The outline's tree as "title[children]" text.
QString treeText(const QList<std::shared_ptr<VLServicesSidebarItem>>& items)
{
    QStringList parts;
    for (const auto& item : items) {
        QString part = item->title();
        // Brackets appear only around children, so a leaf is its bare title: ada with acme and bob
        // reads "ada[acme bob]", and an empty tree is an empty string.
        if (!item->childItems().isEmpty())
            part += QLatin1Char('[') + treeText(item->childItems()) + QLatin1Char(']');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

// The helpers that make records do not call save themselves; the controller is asked to look at
// the changes in reload().
class ServicesSidebarItems : public ModelFixture {
protected:
    std::shared_ptr<VLService> service(Type type, const QUrl& apiURL = {})
    {
        ErrorPtr error;
        // The URL is used only for a type that is not public; for a public one such as GitHub the
        // argument is ignored.
        return VLService::isPublicServiceType(type)
                   ? VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error)
                   : VLService::fetchOrCreatePrivateServiceWithType(type, apiURL, mainContext(), &error);
    }
    std::shared_ptr<VLServiceAccount> user(const std::shared_ptr<VLService>& service, const QString& name)
    {
        auto account = VLServiceAccount::userServiceAccountWithService(service, name);
        // The authentication method is what makes the account count as configured; a user account
        // made without it gets no row of its own under the service.
        account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        return account;
    }
    std::shared_ptr<VLServiceAccount> group(const std::shared_ptr<VLService>& service, const QString& name,
                                            const std::shared_ptr<VLServiceAccount>& parent = nullptr)
    {
        auto account = VLServiceAccount::organizationServiceAccountWithService(service, name);
        if (parent)
            parent->addSubGroup(account);
        return account;
    }
    // Saves, reloads and answers the notices of that reload.
    QStringList reload()
    {
        ErrorPtr error;
        EXPECT_TRUE(mainContext().save(&error));
        // Emptied after the save and just before the reload, so the result holds only what the
        // controller reports during this one call.
        recorder.notices.clear();
        controller->reload();
        return recorder.notices;
    }
    std::shared_ptr<VLServicesSidebarItem> itemTitled(const QString& title) const
    {
        std::shared_ptr<VLServicesSidebarItem> found;
        controller->enumerateItems([&](const auto&, const auto& item, qsizetype) {
            if (item->title() == title)
                found = item;
            // Answers true from the first match on; with no match the result stays null, which
            // callers use to test that a title is gone.
            return bool(found);
        });
        return found;
    }

    void SetUp() override
    {
        ModelFixture::SetUp();
        controller = std::make_unique<VLServicesSidebarItemController>(mainContext());
        controller->setDelegate(&recorder);
    }
    void TearDown() override
    {
        // The controller was built on the base fixture's context, so it goes before that fixture
        // is torn down.
        controller.reset();
        ModelFixture::TearDown();
    }

    NoticeRecorder recorder;
    // Declared after the recorder, whose address it is given as delegate, so it is also destroyed
    // first.
    std::unique_ptr<VLServicesSidebarItemController> controller;
};

} // namespace

// Only services with a configured account that is not on its way out are listed; user accounts
// by name, then the groups and inviters they reach, nested groups under their parent; one
// organisation under two users is two items.
TEST_F(ServicesSidebarItems, listsServicesAccountsAndTheGroupsTheyReach)
{
    const auto github = service(Type::GitHub);
    const auto gitlab = service(Type::GitLabCEEE, QUrl(QStringLiteral("https://git.example.com")));
    // Has no account at all, so the expected tree has no Bitbucket entry.
    service(Type::Bitbucket);
    const auto zed = user(github, QStringLiteral("zed"));
    const auto ada = user(github, QStringLiteral("ada"));
    VLServiceAccount::userServiceAccountWithService(github, QStringLiteral("unconfigured"));
    user(github, QStringLiteral("leaving"))->setMarkedForDeletion(true);
    const auto acme = group(github, QStringLiteral("acme"));
    ada->addOrganization(acme);
    zed->addOrganization(acme);
    // Bob has no authentication method, so he shows up only as a child of ada, whom he has as
    // collaborator, and not beside her.
    const auto inviter = VLServiceAccount::userServiceAccountWithService(github, QStringLiteral("bob"));
    inviter->addCollaborator(ada);
    const auto lab = user(gitlab, QStringLiteral("grace"));
    const auto team = group(gitlab, QStringLiteral("team"));
    group(gitlab, QStringLiteral("team/core"), team);
    lab->addOrganization(team);

    // The first fill is reported as a single whole reload, not as inserts.
    EXPECT_EQ(reload(), QStringList{QStringLiteral("reload")});
    // Ada precedes zed although zed was made first, and "team/core" is titled just "core" beneath
    // its parent.
    EXPECT_EQ(
        treeText(controller->items()),
        QStringLiteral("GitHub[ada[acme bob] zed[acme]] GitLab CE/EE (git.example.com)[grace[team[core]]]"));
    const auto& githubAccounts = controller->items().first()->childItems();
    // Acme's two items need different identifiers, or a lookup by identifier could not tell ada's
    // from zed's.
    EXPECT_NE(githubAccounts.at(0)->childItems().first()->identifier(),
              githubAccounts.at(1)->childItems().first()->identifier());
    EXPECT_EQ(githubAccounts.at(0)->childItems().first()->parentItem(), githubAccounts.at(0));
}

// Services of one host are told apart by their ports: a header names a port other than its
// scheme's own.
TEST_F(ServicesSidebarItems, aServicesHeaderNamesItsPortWhenItIsNotTheSchemesOwn)
{
    // Each URL doubles as the user name, so a header can be matched to the URL it came from. Port
    // 443 is left out for https but shown for http.
    for (const char* url : {"https://git.example:8443", "https://git.example", "https://git.example:443/",
                            "http://git.example:80", "http://git.example:443", "https://[::1]:3000"})
        user(service(Type::GitLabCEEE, QUrl(QString::fromLatin1(url))), QString::fromLatin1(url));

    reload();
    QStringList headers;
    for (const auto& item : controller->items())
        headers << item->title() + QLatin1Char(' ') + item->childItems().first()->title();
    // Sorted so that the check does not depend on how services with equal headers are ordered.
    headers.sort();
    EXPECT_EQ(headers.join(QLatin1Char('\n')).toStdString(),
              ("GitLab CE/EE ([::1]:3000) https://[::1]:3000\n"
               "GitLab CE/EE (git.example) http://git.example:80\n"
               "GitLab CE/EE (git.example) https://git.example\n"
               "GitLab CE/EE (git.example) https://git.example:443/\n"
               "GitLab CE/EE (git.example:443) http://git.example:443\n"
               "GitLab CE/EE (git.example:8443) https://git.example:8443"));
}

// A later reload keeps every item that stands for the same record in the same place and reports
// only what changed, level by level.
TEST_F(ServicesSidebarItems, mergesAReloadIntoTheShownTreeReportingOnlyTheChanges)
{
    const auto github = service(Type::GitHub);
    const auto ada = user(github, QStringLiteral("ada"));
    const auto cleo = user(github, QStringLiteral("cleo"));
    reload();
    const auto adaItem = itemTitled(QStringLiteral("ada"));
    const auto githubItem = controller->items().first();

    struct Step {
        const char* what;
        std::function<void()> change;
        QStringList notices;
        const char* tree;
    };
    // Filled in by one step and used by later ones, so they must outlive the lambdas that capture
    // them by reference.
    std::shared_ptr<VLServiceAccount> bob;
    std::shared_ptr<VLServiceAccount> team;
    // Steps build on each other and cannot be reordered. Indexes count in the list as the previous
    // notice left it: from ada, bob, cleo, "move 1 to 0" gives bob, ada, cleo and "move 2 to 1"
    // gives bob, cleo, ada, the last now titled dora. A new group's own children are reported
    // before the group.
    const QList<Step> steps{
        {"nothing changed", [] {}, {}, "GitHub[ada cleo]"},
        {"an account added",
         [&] { bob = user(github, QStringLiteral("bob")); },
         {"insert 1 in GitHub"},
         "GitHub[ada bob cleo]"},
        {"renamed past another",
         [&] { ada->setUsername(QStringLiteral("dora")); },
         {"move 1 to 0 in GitHub", "move 2 to 1 in GitHub"},
         "GitHub[bob cleo dora]"},
        {"a group reached, with a nested one",
         [&] {
             team = group(github, QStringLiteral("team"));
             group(github, QStringLiteral("team/core"), team);
             bob->addOrganization(team);
         },
         {"insert 0 in team", "insert 0 in bob"},
         "GitHub[bob[team[core]] cleo dora]"},
        {"removed",
         [&] { cleo->setMarkedForDeletion(true); },
         {"delete 1 in GitHub"},
         "GitHub[bob[team[core]] dora]"},
        {"back again",
         [&] { cleo->setMarkedForDeletion(false); },
         {"insert 1 in GitHub"},
         "GitHub[bob[team[core]] cleo dora]"},
        {"every account gone",
         [&] {
             // With its last account gone the service goes too, reported as one top-level delete
             // without a notice per account.
             for (const auto& account : github->allServiceUserAccounts())
                 account->setMarkedForDeletion(true);
         },
         {"delete 0 in (top)"},
         ""},
    };
    // Taken before the first step, so the "back again" step also proves that a removed account
    // returns as the very same item.
    std::shared_ptr<VLServicesSidebarItem> cleoItem = itemTitled(QStringLiteral("cleo"));
    for (const Step& step : steps) {
        step.change();
        // Other notices, such as "reload", are filtered out and do not affect a step.
        EXPECT_EQ(reload().filter(QRegularExpression(QStringLiteral("^(delete|insert|move)"))), step.notices)
            << step.what;
        EXPECT_EQ(treeText(controller->items()), QString::fromLatin1(step.tree)) << step.what;
        // The last step leaves no items, so first() must not be called then.
        if (!controller->items().isEmpty()) {
            EXPECT_EQ(controller->items().first(), githubItem) << step.what;
            if (const auto item = itemTitled(QStringLiteral("cleo"))) {
                EXPECT_EQ(item, cleoItem) << step.what;
            }
        }
    }
    EXPECT_EQ(itemTitled(QStringLiteral("dora")), nullptr);
    // Ada's item, held here since the first reload, is still found by its identifier after the
    // rename and after leaving the tree.
    EXPECT_EQ(controller->itemForIdentifier(adaItem->identifier()), adaItem);
}

/*
 * Merges made-up fetched accounts, organisations and repositories into a real store and checks the
 * records, relations and changesets that result. The adapter structs hold the fetched side as
 * plain fields; the fixture's merge helpers hand them to an updater, run it, save the main context
 * and return the changeset. Every test starts from one saved GitHub service with the account
 * "ada", ID "1". Several tests merge the same list twice, because a repeated merge must report no
 * update. The merges of a test build on each other, so their order matters.
 */
#include "ModelFixture.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountAdapter.h"
#include "VLServiceAccountUpdater.h"
#include "VLServiceOrganizationAdapter.h"
#include "VLServiceOrganizationsUpdater.h"
#include "VLServiceRepositoriesUpdater.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryAdapter.h"
#include "VLServiceRepositoryUpdater.h"

namespace {

using Repositories = QList<std::shared_ptr<const VLServiceRepositoryAdapter>>;
using Organizations = QList<std::shared_ptr<const VLServiceOrganizationAdapter>>;

// The account type is not overridden, so the adapter's default applies. Fields a test leaves unset
// are reported as empty values.
struct FetchedAccount : VLServiceAccountAdapter {
    QString id, username, fullName, email;
    QUrl avatar;
    QString serviceAccountID() const override { return id; }
    QString serviceAccountUsername() const override { return username; }
    QString serviceAccountFullName() const override { return fullName; }
    QString serviceAccountEmail() const override { return email; }
    QUrl serviceAccountAvatarURL() const override { return avatar; }
};

// One object serves both as an entry of an organisation list and as the owner of a repository.
// Both sides report the same ID, so an owner and a listed organisation lead to one record. The
// full names differ between the two sides: for "team" the account side gives "team" and the
// organisation side "TEAM".
struct FetchedOrganization : VLServiceAccountAdapter, VLServiceOrganizationAdapter {
    QString id, parentID, username, email;
    QString serviceAccountID() const override { return id; }
    QString serviceAccountUsername() const override { return username; }
    QString serviceAccountFullName() const override { return username; }
    VLServiceAccountType serviceAccountType() const override { return VLServiceAccountType::Organization; }
    QString serviceOrganizationID() const override { return id; }
    QString serviceParentGroupID() const override { return parentID; }
    QString serviceOrganizationUsername() const override { return username; }
    QString serviceOrganizationFullName() const override { return username.toUpper(); }
    QString serviceOrganizationEmail() const override { return email; }
};

struct FetchedRepository : VLServiceRepositoryAdapter {
    QString id, name, description;
    // A count has no "absent" state here: a repository that sets nothing reports 0, and a merge
    // writes that 0 over a stored 5.
    qint64 forks = 0;
    QUrl forkURL;
    // Shared, so that many repositories can point to the same owner adapter.
    std::shared_ptr<const VLServiceAccountAdapter> owner;
    QString serviceRepositoryID() const override { return id; }
    QString serviceRepositoryName() const override { return name; }
    QString serviceRepositoryTitle() const override { return name; }
    QString serviceRepositoryDescription() const override { return description; }
    QUrl serviceRepositoryCloneURL() const override
    {
        // The URL follows the name: "tools" gives ".../tools.git", and a repository fetched as
        // "TOOLS" reports a different clone URL as well.
        return QUrl(QStringLiteral("https://git.example.test/%1.git").arg(name));
    }
    QUrl serviceRepositoryForkURL() const override { return forkURL; }
    qint64 serviceRepositoryForks() const override { return forks; }
    std::shared_ptr<const VLServiceAccountAdapter> serviceRepositoryOwner() const override { return owner; }
};

// Full name, e-mail and avatar stay empty. The pointer is not const, so a test can fill in the
// fields it needs before merging.
std::shared_ptr<FetchedAccount> user(const QString& id, const QString& username)
{
    auto account = std::make_shared<FetchedAccount>();
    account->id = id;
    account->username = username;
    return account;
}

// An empty parent ID makes a top-level organisation. The username is taken as given and not built
// from the parent, so callers write the whole path, such as "top/child", themselves.
std::shared_ptr<FetchedOrganization> organization(const QString& id, const QString& username,
                                                  const QString& parentID = {})
{
    auto fetched = std::make_shared<FetchedOrganization>();
    fetched->id = id;
    fetched->username = username;
    fetched->parentID = parentID;
    return fetched;
}

// Without an ID the name becomes the ID. "tools" and "TOOLS" therefore carry different IDs as well
// as different spellings, and a merge can pair them only by comparing names without regard to
// case.
std::shared_ptr<FetchedRepository>
repository(const QString& name, std::shared_ptr<const VLServiceAccountAdapter> owner, const QString& id = {})
{
    auto fetched = std::make_shared<FetchedRepository>();
    fetched->id = id.isEmpty() ? name : id;
    fetched->name = name;
    fetched->owner = std::move(owner);
    return fetched;
}

// Gives "owner/name" strings, sorted so that a comparison does not depend on the order in which
// the store returns its records. Each repository must have an account, as its username is read
// without a check.
QStringList names(const QList<std::shared_ptr<VLServiceRepository>>& repositories)
{
    QStringList names;
    for (const auto& repository : repositories)
        names.append(repository->account()->username() + QLatin1Char('/') + repository->name());
    names.sort();
    return names;
}

// Sorted for the same reason as the repository names: expected lists must be written in
// alphabetical order.
QStringList usernames(const QList<std::shared_ptr<VLServiceAccount>>& accounts)
{
    QStringList names;
    for (const auto& account : accounts)
        names.append(account->username());
    names.sort();
    return names;
}

// The updaters over a real store: what they create, keep, move and delete, and what their
// changesets say.
class Updaters : public ModelFixture {
protected:
    // The base fixture goes first, because the service and the account are created in its main
    // context.
    void SetUp() override
    {
        ModelFixture::SetUp();
        ErrorPtr error;
        service = VLService::fetchOrCreatePublicServiceWithType(VLServiceType::GitHub, mainContext(), &error);
        me = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
        // This is the ID that user("1", "ada") reports, so repositories fetched with that owner
        // attach to this record and create no second one.
        me->setAccountID(QStringLiteral("1"));
        me->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        save();
    }
    // A fatal assertion needs a function that returns void, which is why the merge helpers call
    // this one and do not assert themselves. It ends only this function: after a failed save the
    // test is marked as failed but runs on.
    void save()
    {
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error)) << error->debugDescription().toStdString();
    }
    // A null organisation account means the user-level list; otherwise the list is taken as that
    // organisation's own. Stored repositories of the scope that are not in the list are deleted,
    // so a test must pass the complete list each time. The changeset is returned by value and
    // outlives the updater.
    VLUpdateChangeset
    mergeRepositories(const Repositories& fetched,
                      const std::shared_ptr<VLServiceAccount>& organizationAccount = nullptr)
    {
        VLServiceRepositoriesUpdater updater(me, organizationAccount, fetched);
        updater.update();
        save();
        return updater.changeset();
    }
    // Null stands for the fixture's own account, since a default argument cannot name a non-static
    // member. Organisations missing from the list are removed, as with repositories.
    VLUpdateChangeset mergeOrganizations(const Organizations& fetched,
                                         const std::shared_ptr<VLServiceAccount>& account = nullptr)
    {
        VLServiceOrganizationsUpdater updater(account ? account : me, fetched);
        updater.update();
        save();
        return updater.changeset();
    }

    std::shared_ptr<VLService> service;
    std::shared_ptr<VLServiceAccount> me;
};

} // namespace

// The same adapter is applied three times: with new values, unchanged, and without its ID.
TEST_F(Updaters, anUnchangedProfileChangesNothingAndAChangedOneMarksTheAccountValidAndOnline)
{
    auto fetched = user(QStringLiteral("1"), QStringLiteral("ada"));
    fetched->fullName = QStringLiteral("Ada L.");
    // A URL with a script scheme must not be stored as an avatar: it is missing from the changed
    // names below and the stored avatar stays empty.
    fetched->avatar = QUrl(QStringLiteral("javascript:alert(1)"));
    // Both flags start opposite to what a successful update leaves, so that resetting them shows
    // up among the changed names. The save gives the update a context without pending changes.
    me->setValid(false);
    me->setOffline(true);
    save();
    // The call returns the names of the properties it changed. Username and ID match the stored
    // ones and must not be among them.
    QStringList changed = VLServiceAccountUpdater::updateServiceAccount(*me, *fetched);
    changed.sort();
    EXPECT_EQ(changed, (QStringList{QStringLiteral("fullName"), QStringLiteral("lastAccountUpdateDate"),
                                    QStringLiteral("offline"), QStringLiteral("valid")}));
    EXPECT_TRUE(me->avatarURL().isEmpty());
    save();
    // Even the update date must stay as it is when nothing else differs. A fresh date on each call
    // would leave the context with changes after every refresh.
    EXPECT_TRUE(VLServiceAccountUpdater::updateServiceAccount(*me, *fetched).isEmpty());
    EXPECT_FALSE(me->hasChanges());

    // An empty fetched ID must not erase the stored one, which is what later merges use to
    // recognise this account.
    fetched->id.clear();
    VLServiceAccountUpdater::updateServiceAccount(*me, *fetched);
    EXPECT_EQ(me->accountID(), QStringLiteral("1"));
}

TEST_F(Updaters, repositoriesFindTheirOwnersOnceKeepStoredValuesAndMergeAgainToNothing)
{
    const auto mine = user(QStringLiteral("1"), QStringLiteral("ada"));
    const auto stranger = user(QStringLiteral("7"), QStringLiteral("grace"));
    Repositories fetched;
    // All fifty share one owner that the store does not know yet. The first creates the record,
    // and the other 49 must find it before anything has been saved.
    for (int i = 0; i < 50; ++i)
        fetched.append(repository(QStringLiteral("r%1").arg(i), stranger));
    auto tools = repository(QStringLiteral("tools"), mine);
    tools->description = QStringLiteral("Our tools");
    tools->forks = 5;
    tools->forkURL = QUrl(QStringLiteral("https://git.example.test/origin/tools"));
    fetched.append(tools);

    const VLUpdateChangeset first = mergeRepositories(fetched);
    // 50 repositories of "grace" and "tools" make 51. The new owner record is created too but is
    // not part of this count.
    EXPECT_EQ(first.insertedObjectsCount(), 51u);
    const auto owners = service->allAccounts();
    EXPECT_EQ(owners.size(), 2) << "fifty repositories of one new owner make one owner record";
    const auto grace = service->serviceAccountWithID(QStringLiteral("7"));
    ASSERT_TRUE(grace);
    EXPECT_EQ(grace->allRepositories().size(), 50);
    // Being a collaborator of the owner is what links "ada" to these repositories.
    EXPECT_EQ(usernames(grace->allCollaborators()), QStringList{QStringLiteral("ada")});
    // Accessible repositories are those of other owners: 50 and not 51, as "tools" belongs to the
    // account itself.
    EXPECT_EQ(me->allAccessibleRepositories().size(), 50);
    ASSERT_EQ(me->allRepositories().size(), 1);

    // This version differs in each way that matters: another letter case, no description, zero
    // forks and another fork URL.
    auto changedTools = repository(QStringLiteral("TOOLS"), mine);
    changedTools->forks = 0;
    changedTools->forkURL = QUrl(QStringLiteral("https://git.example.test/another/tools"));
    // "tools" was appended last, so only that entry is replaced. The fifty others are the same
    // adapters as before, and exactly one update is expected.
    fetched.last() = changedTools;
    const VLUpdateChangeset second = mergeRepositories(fetched);
    EXPECT_EQ(second.insertedObjectsCount(), 0u);
    EXPECT_EQ(second.deletedObjectsCount(), 0u);
    EXPECT_EQ(second.updatedObjectsCount(), 1u);
    const auto stored = me->allRepositories().first();
    EXPECT_EQ(stored->name(), QStringLiteral("TOOLS")) << "found again by name whatever its letter case";
    EXPECT_EQ(stored->userDescription(), QStringLiteral("Our tools"))
        << "no description keeps the stored one";
    // Zero is a fetched value and replaces the stored 5, unlike the empty description, which
    // counts as absent.
    EXPECT_EQ(stored->forks(), 0);
    // A fork URL that is already stored wins over a different fetched one.
    EXPECT_EQ(stored->forkURL().toString(), QStringLiteral("https://git.example.test/origin/tools"));

    // The fetched data still differs from the record in description and fork URL. Values that are
    // deliberately kept must not count as changes, or each refresh would report an update.
    EXPECT_FALSE(mergeRepositories(fetched).hasUpdates());
    EXPECT_FALSE(mainContext().hasChanges());
}

// There are two ways to fill a repository: creating it with its values, or creating it by name and
// then updating it. Both are run on the same input and their pending values compared, so that
// neither can drift from the other.
TEST_F(Updaters, aRepositoryMadeWithItsValuesHoldsWhatUpdatingABlankRecordWrites)
{
    using Values = VLServiceRepositoryUpdater::FetchedValues;
    Values full;
    full.name = QStringLiteral("tools");
    full.parentRepositoryID = QStringLiteral("41");
    full.title = QStringLiteral("Tools");
    full.cloneURLString = QStringLiteral("https://git.example.test/ada/tools.git");
    full.webURLString = QStringLiteral("https://git.example.test/ada/tools");
    full.sshURLString = QStringLiteral("git@git.example.test:ada/tools.git");
    full.userDescription = QStringLiteral("Our tools");
    full.creationDate = QDateTime::fromMSecsSinceEpoch(1600000000000, Qt::UTC);
    full.lastCommitDate = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    // 12:00 at an offset of 7200 seconds is 10:00 UTC. A date that is not in UTC shows whether
    // both ways treat the offset alike.
    full.updatedDate = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::OffsetFromUTC, 7200);
    full.isForked = true;
    // The encoded space shows whether both ways store the URL in the same form.
    full.forkURL = QUrl(QStringLiteral("https://git.example.test/origin/tools%20x"));
    full.accessType = VLServiceRepositoryAccessType::Public;
    full.SCMType = VLServiceRepositorySCMType::Mercurial;
    full.forks = 5;
    full.watchers = 12;
    // Only the name is set, so both ways must agree on what to leave unwritten.
    Values sparse;
    sparse.name = QStringLiteral("bare");
    // Here the texts are set to empty strings, where the sparse case leaves them unset.
    Values empty = sparse;
    empty.title = QStringLiteral("");
    empty.userDescription = QStringLiteral("");
    empty.cloneURLString = QStringLiteral("");
    // Each case has a label, a repository ID and the values. The ID is a null string in the second
    // case and an empty one in the third.
    const QList<std::pair<const char*, std::pair<QString, Values>>> cases{
        {"every value", {QStringLiteral("7"), full}},
        {"a name alone, no identifier", {QString(), sparse}},
        {"empty texts", {QStringLiteral(""), empty}},
    };
    for (const auto& [label, fetched] : cases) {
        const auto& [repositoryID, values] = fetched;
        const auto made = VLServiceRepositoryUpdater::newServiceRepository(me, repositoryID, values);
        const auto updated = VLServiceRepository::serviceRepositoryWithName(values.name, me);
        updated->setRepositoryID(repositoryID);
        VLServiceRepositoryUpdater::updateServiceRepository(*updated, values);
        EXPECT_TRUE(made->isInserted()) << label;
        EXPECT_EQ(made->account(), me) << label;
        // Comparing the whole set of pending values also catches a property that only one of the
        // two ways writes.
        EXPECT_EQ(made->changedValues(), updated->changedValues()) << label;
        // Drops both unsaved records, so the next case does not meet them among the account's
        // repositories and nothing reaches the store.
        mainContext().rollback();
    }
}

// Each scope deletes only its own repositories: a user-level list never an organisation's, an
// organisation's list never another owner's.
TEST_F(Updaters, anEmptyListDeletesTheObsoleteSetOfItsScopeOnly)
{
    const auto mine = user(QStringLiteral("1"), QStringLiteral("ada"));
    const auto stranger = user(QStringLiteral("7"), QStringLiteral("grace"));
    const auto team = organization(QStringLiteral("50"), QStringLiteral("team"));
    // The organisation is merged first because its stored record is needed below as the scope of
    // its repository list.
    mergeOrganizations({team});
    const auto teamRecord = me->organizationOrGroupForAccountID(QStringLiteral("50"));
    ASSERT_TRUE(teamRecord);
    mergeRepositories(
        {repository(QStringLiteral("own"), mine), repository(QStringLiteral("shared"), stranger)});
    mergeRepositories({repository(QStringLiteral("team-repo"), team)}, teamRecord);
    // "own" is missing because accessible repositories leave out the account's own.
    ASSERT_EQ(names(me->allAccessibleRepositories()),
              (QStringList{QStringLiteral("grace/shared"), QStringLiteral("team/team-repo")}));
    EXPECT_TRUE(teamRecord->allCollaborators().isEmpty()) << "a member is no collaborator";

    // Deletes "own" and "shared", the two from the user-level list. "team-repo" came through the
    // organisation's list and stays.
    const VLUpdateChangeset user = mergeRepositories({});
    EXPECT_EQ(user.deletedObjectsCount(), 2u);
    EXPECT_EQ(names(me->allAccessibleRepositories()), QStringList{QStringLiteral("team/team-repo")});
    // The same empty list with the organisation as its scope now removes the one repository that
    // was left.
    const VLUpdateChangeset team2 = mergeRepositories({}, teamRecord);
    EXPECT_EQ(team2.deletedObjectsCount(), 1u);
    EXPECT_TRUE(me->allAccessibleRepositories().isEmpty());
}

TEST_F(Updaters, nestedGroupsMergeAfterTheirParentsAndWhatIsNoLongerListedGoes)
{
    const auto top = organization(QStringLiteral("10"), QStringLiteral("top"));
    const auto child = organization(QStringLiteral("11"), QStringLiteral("top/child"), QStringLiteral("10"));
    // No entry has the ID "99", so this group's parent cannot be found.
    const auto orphan =
        organization(QStringLiteral("12"), QStringLiteral("lost/orphan"), QStringLiteral("99"));
    const auto other = organization(QStringLiteral("20"), QStringLiteral("other"));
    other->email = QStringLiteral("other@example.test");

    // The child stands before its parent on purpose. Handled in list order, it would find no
    // record for parent "10" to attach to.
    const VLUpdateChangeset first = mergeOrganizations({child, orphan, top, other});
    EXPECT_EQ(first.insertedObjectsCount(), 4u);
    EXPECT_EQ(usernames(me->allOrganizations()),
              (QStringList{QStringLiteral("other"), QStringLiteral("top")}));
    // A parent ID alone makes an entry a group: the orphan is listed here although its parent is
    // unknown, and its parent link stays empty.
    EXPECT_EQ(usernames(me->allAccessibleGroups()),
              (QStringList{QStringLiteral("lost/orphan"), QStringLiteral("top/child")}));
    const auto topRecord = me->organizationOrGroupForAccountID(QStringLiteral("10"));
    EXPECT_EQ(usernames(topRecord->allSubGroups()), QStringList{QStringLiteral("top/child")});
    EXPECT_FALSE(me->organizationOrGroupForAccountID(QStringLiteral("12"))->parentGroup());

    EXPECT_FALSE(mergeOrganizations({child, orphan, top, other}).hasUpdates())
        << "an unchanged list changes nothing";

    // "other" lost its e-mail and became a group under "top"; the orphan is no longer listed.
    const auto moved = organization(QStringLiteral("20"), QStringLiteral("top/other"), QStringLiteral("10"));
    // Record "20" is recognised by its ID although its username changed, so nothing is inserted.
    // The one deletion is the orphan.
    const VLUpdateChangeset second = mergeOrganizations({top, child, moved});
    EXPECT_EQ(second.deletedObjectsCount(), 1u);
    EXPECT_EQ(second.insertedObjectsCount(), 0u);
    EXPECT_EQ(usernames(me->allOrganizations()), QStringList{QStringLiteral("top")});
    EXPECT_EQ(usernames(topRecord->allSubGroups()),
              (QStringList{QStringLiteral("top/child"), QStringLiteral("top/other")}));
    const auto movedRecord = me->organizationOrGroupForAccountID(QStringLiteral("20"));
    ASSERT_TRUE(movedRecord);
    // Repositories behave differently: there an absent description keeps the stored text.
    EXPECT_TRUE(movedRecord->email().isEmpty()) << "an organisation's absent value clears the stored one";
    EXPECT_FALSE(me->organizationOrGroupForAccountID(QStringLiteral("12")));

    // "top", "top/child" and "top/other" remain. A parent and its subgroups go in the same merge,
    // and each is counted once.
    EXPECT_EQ(mergeOrganizations({}).deletedObjectsCount(), 3u);
    EXPECT_TRUE(me->allOrganizations().isEmpty());
    EXPECT_TRUE(me->allAccessibleGroups().isEmpty());
}

// A second account of the service that can see what the first one stored joins the same records;
// only its own relations change, and its changeset names it so that its rows are shown again.
TEST_F(Updaters, anAccountJoiningOrganisationsAnotherAccountStoredNamesItselfInTheChangeset)
{
    const auto acme = organization(QStringLiteral("20"), QStringLiteral("acme"));
    const auto tools = organization(QStringLiteral("21"), QStringLiteral("acme/tools"), QStringLiteral("20"));
    mergeOrganizations({acme, tools});
    const auto bob = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("bob"));
    bob->setAccountID(QStringLiteral("2"));
    bob->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    // "bob" is stored before the merge, so the changeset below shows only the effect of joining.
    save();

    const VLUpdateChangeset joined = mergeOrganizations({acme, tools}, bob);
    EXPECT_EQ(joined.insertedObjectsCount(), 0u);
    // The set must hold "bob" alone; the organisation and the group he joins are not reported as
    // updated.
    EXPECT_EQ(joined.updatedObjectIDs(), QSet<ObjectID>{bob->objectID()});
    EXPECT_EQ(usernames(bob->allOrganizations()), QStringList{QStringLiteral("acme")});
    EXPECT_EQ(usernames(bob->allAccessibleGroups()), QStringList{QStringLiteral("acme/tools")});
    // Joining adds a relation and must not take the organisation away from the first account.
    EXPECT_EQ(usernames(me->allOrganizations()), QStringList{QStringLiteral("acme")});
    EXPECT_FALSE(mergeOrganizations({acme, tools}, bob).hasUpdates()) << "joined once";
}

// The sidebar lists the account's inviters: one who stopped sharing stayed there, its page empty.
TEST_F(Updaters, anOwnerWhoSharesNothingAnyMoreIsNoLongerAnInviter)
{
    const auto mine = user(QStringLiteral("1"), QStringLiteral("ada"));
    const auto grace = user(QStringLiteral("7"), QStringLiteral("grace"));
    const auto alan = user(QStringLiteral("8"), QStringLiteral("alan"));
    const auto guild = organization(QStringLiteral("60"), QStringLiteral("guild"));
    // Four repositories have other owners, but "a" and "b" share one, which leaves three inviters.
    // "guild" shows that an organisation known only as an owner counts as well.
    mergeRepositories({repository(QStringLiteral("own"), mine), repository(QStringLiteral("a"), grace),
                       repository(QStringLiteral("b"), grace), repository(QStringLiteral("c"), alan),
                       repository(QStringLiteral("d"), guild)});
    ASSERT_EQ(usernames(me->allCollaborationInviters()),
              (QStringList{QStringLiteral("alan"), QStringLiteral("grace"), QStringLiteral("guild")}));

    // Uses the updater directly, because the merge helper runs it with removal. With false, an
    // empty list must neither delete repositories nor unlink their owners.
    VLServiceRepositoriesUpdater partial(me, nullptr, Repositories{});
    partial.update(false);
    save();
    EXPECT_EQ(me->allCollaborationInviters().size(), 3) << "a list without removal unlinks nobody";

    // "a", "c" and "d" are gone. "alan" and "guild" have nothing left to share, while "grace"
    // still has "b".
    mergeRepositories({repository(QStringLiteral("own"), mine), repository(QStringLiteral("b"), grace)});
    EXPECT_EQ(usernames(me->allCollaborationInviters()), QStringList{QStringLiteral("grace")})
        << "one repository still shared keeps its owner";
    // The former inviter's record stays in the service; only the link is removed, and it must be
    // gone from his side too.
    const auto alanRecord = service->serviceAccountWithID(QStringLiteral("8"));
    ASSERT_TRUE(alanRecord);
    EXPECT_TRUE(alanRecord->allCollaborators().isEmpty());

    mergeRepositories({});
    EXPECT_TRUE(me->allCollaborationInviters().isEmpty());
}

/*
 * Tests the sheet that publishes a local repository to a service account, and the check of the
 * clone address a service returns. The fixture fills the model context with remotes and accounts,
 * and a test then opens the sheet on a repository record and reads its fields, messages and
 * button. The records must be in place before the sheet is built, as the tests look at what it
 * offers from the start. No service is contacted: accounts, organisations and known repositories
 * are all local records.
 */
#include "LabelGaps.h"
#include "ModelFixture.h"
#include "PublishRepositoryAction.h"
#include "PublishRepositoryDialogueViewController.h"
#include "Screenshots.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"
#include "VLServicesImageViewHelpers.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTest>

namespace {

using Type = VLServiceType;

class PublishDialogue : public ModelFixture {
protected:
    // Adds a remote by name alone, which is enough for the sheet to treat that name as taken.
    void addRemote(const std::shared_ptr<VLGitRepository>& repository, const QString& name)
    {
        const auto remote = mainContext().insert<VLGitRemote>();
        remote->setName(name);
        repository->addToMany(QStringLiteral("remotes"), remote);
        ErrorPtr error;
        ASSERT_TRUE(mainContext().save(&error));
    }
    // Creates the account on a service of the given type and saves it. A private service type
    // needs a server address, so it gets a fixed example host, which later shows up in the list's
    // text; a public type needs none.
    std::shared_ptr<VLServiceAccount> addAccount(Type type, const QString& username)
    {
        ErrorPtr error;
        const auto service =
            VLService::isPrivateServiceType(type)
                ? VLService::fetchOrCreatePrivateServiceWithType(
                      type, QUrl(QStringLiteral("https://git.example.org/")), mainContext(), &error)
                : VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error);
        const auto account = VLServiceAccount::userServiceAccountWithService(service, username);
        account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        EXPECT_TRUE(mainContext().save(&error));
        return account;
    }
    // Returns the texts exactly as shown, so comparisons also cover the order, the indent of
    // organisations and the parentheses.
    static QStringList items(QComboBox* popUp)
    {
        QStringList texts;
        for (int index = 0; index < popUp->count(); ++index)
            texts << popUp->itemText(index);
        return texts;
    }
};

} // namespace

// The sheet suggests the first free "origin", refuses a taken or invalid name, lists every account
// with its organisations and offers the access its service knows.
TEST_F(PublishDialogue, suggestsAFreeRemoteAndListsTheAccountsAndTheirAccess)
{
    const auto repository = makeRepositoryRecord(RepositoryState::NoCommits);
    addRemote(repository, QStringLiteral("origin"));
    // With "origin" and "origin-2" both taken, the first free name is "origin-3", so the search
    // has to go past the first number it tries.
    addRemote(repository, QStringLiteral("origin-2"));
    const auto octo = addAccount(Type::GitHub, QStringLiteral("octo"));
    const auto acme =
        VLServiceAccount::organizationServiceAccountWithService(octo->service(), QStringLiteral("acme"));
    octo->addOrganization(acme);
    // Added after "octo" but expected ahead of it in the list, which shows that the order does not
    // follow that of creation.
    const auto ann = addAccount(Type::GitLab, QStringLiteral("ann"));
    const auto zed = addAccount(Type::GitLabCEEE, QStringLiteral("zed"));

    PublishRepositoryDialogueViewController dialogue(repository);
    dialogue.view()->show();
    auto* name = dialogue.view()->findChild<QLineEdit*>(QStringLiteral("remoteNameTextField"));
    auto* accounts = dialogue.view()->findChild<QComboBox*>(QStringLiteral("accountPopUpButton"));
    auto* access = dialogue.view()->findChild<QComboBox*>(QStringLiteral("accessPopUpButton"));
    EXPECT_EQ(dialogue.view()->findChild<QLabel*>(QStringLiteral("messageTitle"))->text(),
              QStringLiteral("Publish Repository"));
    EXPECT_EQ(name->text(), QStringLiteral("origin-3"));
    EXPECT_TRUE(dialogue.submitButton()->isEnabled());
    // A server is named by its host, as the sidebar names it, inside the one pair of parentheses.
    EXPECT_EQ(items(accounts), (QStringList{"ann (GitLab)", "octo (GitHub)", "  acme",
                                            "zed (GitLab CE/EE, git.example.org)"}));
    // Each account and organisation with its service's logo, as the account menus show them.
    const QList<std::shared_ptr<VLServiceAccount>> listed = {ann, octo, acme, zed};
    for (int index = 0; index < accounts->count(); ++index)
        EXPECT_EQ(accounts->itemIcon(index).pixmap(16, 16).toImage(),
                  VLServicesImageViewHelpers::serviceLogoImageForService(*listed.value(index)->service())
                      .pixmap(16, 16)
                      .toImage())
            << index;
    // The first row, the GitLab account, is selected from the start, so its kinds of access are on
    // offer before anything is chosen.
    EXPECT_EQ(items(access), (QStringList{"Private", "Internal", "Public"})) << "GitLab knows internal";

    accounts->setCurrentIndex(1);
    // In Qt, setting the index from code does not send activated, which stands for a choice by the
    // user, so the test sends it itself. The same pair of calls is repeated for the later choices.
    Q_EMIT accounts->activated(1);
    EXPECT_EQ(dialogue.selectedAccount(), octo);
    // GitHub does not offer "Internal", so the list must be filled again when the account changes.
    EXPECT_EQ(items(access), (QStringList{"Private", "Public"}));
    access->setCurrentIndex(1);
    Q_EMIT access->activated(1);
    EXPECT_EQ(dialogue.selectedAccessType(), VLServiceRepositoryAccessType::Public);
    accounts->setCurrentIndex(2);
    Q_EMIT accounts->activated(2);
    EXPECT_EQ(dialogue.selectedAccount(), acme);
    // "Public" was chosen for octo just before. Carrying it over to acme could publish a
    // repository more openly than the user meant.
    EXPECT_EQ(dialogue.selectedAccessType(), VLServiceRepositoryAccessType::Private)
        << "a new account starts private";

    // Pairs of typed name and expected message, where an empty message means that the name is
    // accepted. The second one begins with a hyphen, which a command line would read as an option.
    // The last has spaces at both ends, which are dropped and not refused.
    const QList<std::pair<QString, QString>> names = {
        {"origin", "A remote with this name already exists."},
        {"-upload-pack=x", "This is not a valid remote name."},
        {"two words", "This is not a valid remote name."},
        {" publish ", ""},
    };
    for (const auto& [typed, message] : names) {
        // Selects the old text so that the typing replaces it; otherwise each name would be added
        // to the one before.
        name->selectAll();
        QTest::keyClicks(name, typed);
        EXPECT_EQ(dialogue.errorMessage(), message) << typed.toStdString();
        // The button and the message must agree: it is enabled exactly when there is nothing to
        // complain about.
        EXPECT_EQ(dialogue.submitButton()->isEnabled(), message.isEmpty()) << typed.toStdString();
    }
    // The last name typed was " publish ", so this is the trimmed form that will be used.
    EXPECT_EQ(dialogue.remoteName(), QStringLiteral("publish"));
    const QStringList gaps = labelGaps(dialogue.view());
    // Checks the number first, so that a sheet in which fewer labels were found cannot pass the
    // comparison of gaps.
    EXPECT_EQ(gaps.size(), 3);
    EXPECT_TRUE(isOneGap(gaps)) << "each label stands against its field: " << gaps.join(u',').toStdString();

    // The sheet drawn, not blank.
    const QImage shot = dialogue.view()->grab().toImage();
    Screenshots::keep(shot, QStringLiteral("publish-dialogue"));
    // An empty sheet would have hardly more than its background colour, so several colours show
    // that its contents were drawn.
    EXPECT_GT(Screenshots::colourCount(shot, 3), 4) << "the sheet drew nothing";
}

// A name the chosen owner already lists is refused in the sheet, before the service is asked; the
// same name is free in another owner.
TEST_F(PublishDialogue, refusesANameTheChosenOwnerAlreadyHas)
{
    const auto repository = makeRepositoryRecord(RepositoryState::NoCommits);
    const auto octo = addAccount(Type::GitHub, QStringLiteral("octo"));
    const auto acme =
        VLServiceAccount::organizationServiceAccountWithService(octo->service(), QStringLiteral("acme"));
    octo->addOrganization(acme);
    VLServiceRepository::serviceRepositoryWithName(repository->name(), octo);
    // Starts with the repository's name but is not equal to it, so acme must still accept the
    // name: the whole name counts, not its beginning.
    VLServiceRepository::serviceRepositoryWithName(repository->name() + QStringLiteral("-old"), acme);
    // The services treat names without case: "Repo" takes "repo".
    const auto labs =
        VLServiceAccount::organizationServiceAccountWithService(octo->service(), QStringLiteral("labs"));
    octo->addOrganization(labs);
    VLServiceRepository::serviceRepositoryWithName(repository->name().toUpper(), labs);
    ErrorPtr error;
    ASSERT_TRUE(mainContext().save(&error));

    PublishRepositoryDialogueViewController dialogue(repository);
    dialogue.view()->show();
    auto* accounts = dialogue.view()->findChild<QComboBox*>(QStringLiteral("accountPopUpButton"));
    ASSERT_EQ(items(accounts), (QStringList{"octo (GitHub)", "  acme", "  labs"}));
    // Pairs of list index and expected message. The order matters: acme in between must clear the
    // message, and going back to octo at the end must bring it back, so the check has to run anew
    // for each choice.
    const QList<std::pair<int, QString>> owners = {
        {0, "A repository with this name already exists in this account."},
        {1, ""},
        {2, "A repository with this name already exists in this account."},
        {0, "A repository with this name already exists in this account."},
    };
    for (const auto& [index, message] : owners) {
        accounts->setCurrentIndex(index);
        // Sent by hand, as setting the index alone would not count as a choice by the user.
        Q_EMIT accounts->activated(index);
        EXPECT_EQ(dialogue.errorMessage().toStdString(), message.toStdString()) << index;
        EXPECT_EQ(dialogue.submitButton()->isEnabled(), message.isEmpty()) << index;
    }
}

// With no account at all, the list holds one disabled row as a notice. That row must not count as
// a selected account, while the remote name is still suggested, here the plain "origin" because
// the repository has no remotes.
TEST_F(PublishDialogue, withoutAccountsTheListSaysSo)
{
    const auto repository = makeRepositoryRecord(RepositoryState::NoCommits);
    PublishRepositoryDialogueViewController dialogue(repository);
    dialogue.view()->show();
    auto* accounts = dialogue.view()->findChild<QComboBox*>(QStringLiteral("accountPopUpButton"));
    EXPECT_EQ(items(accounts), QStringList{QStringLiteral("No service accounts")});
    EXPECT_FALSE(qobject_cast<QStandardItemModel*>(accounts->model())->item(0)->isEnabled());
    EXPECT_FALSE(dialogue.selectedAccount());
    EXPECT_EQ(dialogue.view()->findChild<QLineEdit*>(QStringLiteral("remoteNameTextField"))->text(),
              QStringLiteral("origin"));
}

// Azure DevOps keeps repositories in projects: its user account heads its projects in the list but
// cannot be chosen, and the first account that can own the repository is chosen at first. With no
// such account there is nothing to publish to.
TEST_F(PublishDialogue, offersOnlyAccountsTheServiceCreatesRepositoriesIn)
{
    const auto repository = makeRepositoryRecord(RepositoryState::NoCommits);
    const auto ann = addAccount(Type::AzureDevOps, QStringLiteral("ann"));
    {
        // Ends before more accounts are added, so the dialogue built further down starts fresh and
        // makes its first choice from the full list.
        PublishRepositoryDialogueViewController dialogue(repository);
        dialogue.view()->show();
        EXPECT_FALSE(dialogue.selectedAccount());
        // The one account present cannot own a repository, so the list has a row but there is
        // nothing to submit to.
        EXPECT_FALSE(dialogue.submitButton()->isEnabled());
    }
    const auto web =
        VLServiceAccount::organizationServiceAccountWithService(ann->service(), QStringLiteral("Web"));
    ann->addOrganization(web);
    const auto octo = addAccount(Type::GitHub, QStringLiteral("octo"));
    PublishRepositoryDialogueViewController dialogue(repository);
    dialogue.view()->show();
    auto* accounts = dialogue.view()->findChild<QComboBox*>(QStringLiteral("accountPopUpButton"));
    ASSERT_EQ(items(accounts).size(), 3);
    // Checks the beginning alone, so the rest of the text in the parentheses is left open; the
    // other two rows are compared in full below.
    EXPECT_TRUE(items(accounts).first().startsWith(QStringLiteral("ann (Azure DevOps")))
        << items(accounts).first().toStdString();
    EXPECT_EQ(items(accounts).mid(1), (QStringList{"  Web", "octo (GitHub)"}));
    const auto* model = qobject_cast<QStandardItemModel*>(accounts->model());
    // Reads the state from the model's items, because a combo box has no call of its own to tell
    // whether a row is enabled.
    EXPECT_EQ(
        (QList<bool>{model->item(0)->isEnabled(), model->item(1)->isEnabled(), model->item(2)->isEnabled()}),
        (QList<bool>{false, true, true}));
    // Row 0 is the disabled user account, so the first choice must skip it and land on the project
    // "Web" at row 1.
    EXPECT_EQ(accounts->currentIndex(), 1);
    EXPECT_EQ(dialogue.selectedAccount(), web);
    EXPECT_TRUE(dialogue.submitButton()->isEnabled());
}

// Checks which addresses may be passed on to git, as a table of address and expected answer with
// no dialogue involved.
TEST(PublishRepositoryAction, takesOnlyCloneURLsGitMayBeHanded)
{
    // The first four rows are the accepted forms: https, http with a port, ssh with a port, and
    // the short user@host:path form. Among the refused ones, a leading hyphen would be read by git
    // as an option, "ext::" names a helper that runs a command, and "file:" points to the local
    // disk. A line break inside the address, a missing host and a double colon after the host are
    // refused as well, as is an empty address.
    const QList<std::pair<QString, bool>> table = {
        {"https://github.com/octo/tools.git", true},
        {"http://127.0.0.1:8080/git/tools.git", true},
        {"ssh://git@git.example.org:2222/tools.git", true},
        {"git@github.com:octo/tools.git", true},
        {"", false},
        {"-uhttps://x", false},
        {"ext::sh -c touch% /tmp/pwned", false},
        {"file:///etc", false},
        {"https://github.com/octo/tools\n.git", false},
        {"https:///nohost", false},
        {"git@github.com::x", false},
    };
    for (const auto& [url, acceptable] : table)
        EXPECT_EQ(PublishRepositoryAction::isAcceptableCloneURL(url), acceptable) << url.toStdString();
}

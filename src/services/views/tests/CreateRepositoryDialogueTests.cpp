/*
 * Checks the form that creates a repository, for each service family it is offered to. The
 * fixture's helpers save accounts, organisations and repositories in the model, and the
 * controller's factory then makes a dialogue for one of those accounts. The tests type into
 * widgets found by object name and read back the submit button, the error message, the creation
 * info and the chosen account. No server is contacted by the test code: a taken name is one the
 * model already holds under that owner.
 */
#include "LabelGaps.h"
#include "ModelFixture.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"
#include "VLServicesCreateRepositoryViewController.h"
#include "VLServicesRepositoryInputController.h"
#include "VLDialogueWindowController.h"
#include "MainQueuePump.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using Type = VLServiceType;

// Builds the model data and drives the form's widgets. The add helpers save before they return, so
// the data is in place when a dialogue is made.
class CreateRepositoryDialogue : public ModelFixture {
protected:
    // The service is fetched or created by type, so calls with the same type may share one; the
    // username is what tells their accounts apart. The sign-in state is set by hand.
    std::shared_ptr<VLServiceAccount> addAccount(Type type, const QString& username)
    {
        ErrorPtr error;
        // Private service types also need a server address; the same one does for all of them.
        const auto service =
            VLService::isPrivateServiceType(type)
                ? VLService::fetchOrCreatePrivateServiceWithType(
                      type, QUrl(QStringLiteral("https://git.example.org/")), mainContext(), &error)
                : VLService::fetchOrCreatePublicServiceWithType(type, mainContext(), &error);
        const auto account = VLServiceAccount::userServiceAccountWithService(service, username);
        account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
        account->setValid(true);
        EXPECT_TRUE(mainContext().save(&error));
        return account;
    }
    // Makes the organisation on the user's own service and then links it to the user. The link is
    // a separate step from the creation.
    std::shared_ptr<VLServiceAccount> addOrganization(const std::shared_ptr<VLServiceAccount>& user,
                                                      const QString& name)
    {
        const auto organization =
            VLServiceAccount::organizationServiceAccountWithService(user->service(), name);
        organization->setValid(true);
        user->addOrganization(organization);
        ErrorPtr error;
        EXPECT_TRUE(mainContext().save(&error));
        return organization;
    }
    void addRepository(const std::shared_ptr<VLServiceAccount>& owner, const QString& name)
    {
        VLServiceRepository::serviceRepositoryWithName(name, owner);
        ErrorPtr error;
        EXPECT_TRUE(mainContext().save(&error));
    }
    // A null popup gives an empty list, so a missing popup shows up as a failed comparison and not
    // as a crash.
    static QStringList items(QComboBox* popUp)
    {
        QStringList texts;
        for (int index = 0; popUp && index < popUp->count(); ++index)
            texts << popUp->itemText(index);
        return texts;
    }
    // Replaces the field's text by key events, as a user would. ASSERT_TRUE returns from this
    // helper only: when the field is missing, the failure is recorded and the calling test goes
    // on.
    static void type(QWidget* view, const char* field, const QString& text)
    {
        auto* edit = view->findChild<QLineEdit*>(QString::fromLatin1(field));
        ASSERT_TRUE(edit) << field;
        edit->selectAll();
        edit->del();
        QTest::keyClicks(edit, text);
    }
    static QString text(QWidget* view, const char* label)
    {
        const auto* found = view->findChild<QLabel*>(QString::fromLatin1(label));
        // Tells a missing label apart from one that is there but empty.
        return found ? found->text() : QStringLiteral("(none)");
    }
};

} // namespace

// Each family's form checks the name as its service does: the reason shows in the error area and
// Create stays off; a required field left empty keeps Create off without a message.
TEST_F(CreateRepositoryDialogue, eachFamilyChecksTheNameAndShowsWhyNot)
{
    // A null title means that the row does not touch the title field, which families such as
    // GitHub do not have.
    struct Case {
        Type type;
        QString title;
        QString name;
        QString message; // "" with Create on, "-" with Create off and no message
    };
    const QString invalid = QStringLiteral("This repository name is not valid");
    const QString taken = QStringLiteral("A repository with this name already exists");
    // Outer spaces are trimmed before the check and inner ones are not: "  tools  " passes, "two
    // words" is refused. The rules differ by family: "My-Repo" is fine for GitHub but not for
    // Bitbucket, which takes "my-repo". A blank title holds Create back even when the name is
    // good, as in the GitLab row with "tools".
    const QList<Case> table = {
        {Type::GitHub, {}, QStringLiteral("My-Repo"), {}},
        {Type::GitHub, {}, QStringLiteral("  tools  "), {}},
        {Type::GitHub, {}, QStringLiteral("two words"), invalid},
        {Type::GitHub, {}, QStringLiteral("."), invalid},
        {Type::GitHub, {}, QStringLiteral(".."), invalid},
        {Type::GitHub, {}, QStringLiteral("   "), QStringLiteral("-")},
        {Type::GitHub, {}, QStringLiteral("existing"), taken},
        {Type::GitHub, {}, QStringLiteral("Existing"), taken}, // the service ignores case
        {Type::GitHubEnterprise, {}, QStringLiteral("a+b"), invalid},
        {Type::Bitbucket, {}, QStringLiteral("My-Repo"), invalid},
        {Type::Bitbucket, {}, QStringLiteral("my-repo"), {}},
        {Type::Stash, {}, QStringLiteral("My-Repo"), {}},
        {Type::GitLab, QStringLiteral("Tools"), QStringLiteral("My-Repo"), {}},
        {Type::GitLab, QStringLiteral("  "), QStringLiteral("tools"), QStringLiteral("-")},
        {Type::GitLabCEEE, QStringLiteral("Tools"), QStringLiteral("existing"), taken},
        {Type::GitSwarm, QStringLiteral("Tools"), QStringLiteral("a/b"), invalid},
        {Type::Beanstalk, QStringLiteral("Tools"), QStringLiteral("My-Repo"), {}},
        {Type::Beanstalk, QStringLiteral(" "), QStringLiteral("tools"), QStringLiteral("-")},
        {Type::Beanstalk, QStringLiteral(""), QStringLiteral("two words"), invalid},
    };
    int row = 0;
    for (const auto& entry : table) {
        // The counter gives each row its own account, user0 to user18, so the "existing"
        // repository added below belongs to that row alone.
        const auto account = addAccount(entry.type, QStringLiteral("user%1").arg(row++));
        addRepository(account, QStringLiteral("existing"));
        auto dialogue = VLServicesCreateRepositoryViewController::dialogueForServiceAccount(account);
        ASSERT_TRUE(dialogue);
        dialogue->view()->show();
        const std::string label = std::to_string(int(entry.type)) + " " + entry.name.toStdString();
        // An untouched form is already incomplete, yet it must not greet the user with an error.
        EXPECT_FALSE(dialogue->submitButton()->isEnabled()) << "empty form: " << label;
        EXPECT_EQ(dialogue->errorMessage(), QString()) << label;
        // Tests for null and not for empty, so blank titles are still typed, while families
        // without the field never reach the lookup in type(), which would fail.
        if (!entry.title.isNull())
            type(dialogue->view(), "titleTextField", entry.title);
        type(dialogue->view(), "nameTextField", entry.name);
        if (entry.message == QLatin1String("-")) {
            EXPECT_FALSE(dialogue->submitButton()->isEnabled()) << label;
            EXPECT_EQ(dialogue->errorMessage(), QString()) << label;
        } else {
            // One comparison covers both outcomes: no message expects Create on, and a message
            // such as the one for "a+b" expects it off.
            EXPECT_EQ(dialogue->submitButton()->isEnabled(), entry.message.isEmpty()) << label;
            EXPECT_EQ(dialogue->errorMessage(), entry.message) << label;
        }
    }
}

// The texts name the account's own service; the rows are those its family has; submitting hands
// back the trimmed input and the owner chosen in the form.
TEST_F(CreateRepositoryDialogue, submitHandsBackTheTrimmedInputAndTheChosenOwner)
{
    // The organisations are added as web, then Apps, so the order expected in the popup below
    // cannot come from the order of insertion. The dialogue is opened for web, yet the list must
    // still start with the user.
    const auto ann = addAccount(Type::GitLabCEEE, QStringLiteral("ann"));
    const auto web = addOrganization(ann, QStringLiteral("web"));
    const auto apps = addOrganization(ann, QStringLiteral("Apps"));
    auto dialogue = VLServicesCreateRepositoryViewController::dialogueForServiceAccount(web);
    ASSERT_TRUE(dialogue);
    QWidget* view = dialogue->view();
    view->show();
    EXPECT_EQ(text(view, "messageTitle"), QStringLiteral("Create GitLab CE/EE Repository"));
    EXPECT_EQ(text(view, "messageText"),
              QStringLiteral("Creates a new, empty remote repository in your GitLab CE/EE account."));
    EXPECT_EQ(dialogue->submitButton()->text(), QStringLiteral("Create Repository"));
    auto* owners = view->findChild<QComboBox*>(QStringLiteral("ownerPopUpButton"));
    auto* access = view->findChild<QComboBox*>(QStringLiteral("accessPopUpButton"));
    EXPECT_EQ(items(owners), (QStringList{"ann", "Apps", "web"})) << "the user, then sorted by name";
    EXPECT_EQ(owners->currentText(), QStringLiteral("web")) << "the opened organisation chosen";
    EXPECT_EQ(items(access), (QStringList{"Private", "Internal", "Public"}));

    type(view, "titleTextField", QStringLiteral("  Tools "));
    type(view, "nameTextField", QStringLiteral(" tools\t"));
    type(view, "descriptionTextField", QStringLiteral(" Shared scripts "));
    // Qt emits activated only when the user picks an item, not on setCurrentIndex, so the test
    // emits it by hand after moving the index. Index 1 is "Apps" among the owners and "Internal"
    // in the access popup.
    owners->setCurrentIndex(1);
    Q_EMIT owners->activated(1);
    access->setCurrentIndex(1);
    Q_EMIT access->activated(1);
    ASSERT_TRUE(dialogue->submitButton()->isEnabled());
    QTest::mouseClick(dialogue->submitButton(), Qt::LeftButton);
    // The info is dereferenced on the next line, so the test must stop here if submitting left
    // none.
    ASSERT_TRUE(dialogue->serviceRepositoryCreationInfo());
    const auto& info = *dialogue->serviceRepositoryCreationInfo();
    EXPECT_EQ(info.name, QStringLiteral("tools"));
    EXPECT_EQ(info.title, QStringLiteral("Tools"));
    EXPECT_EQ(info.userDescription, QStringLiteral("Shared scripts"));
    EXPECT_EQ(info.accessType, VLServiceRepositoryAccessType::Internal);
    // The dialogue was opened for web; after the submit its account is the one picked in the
    // popup.
    EXPECT_EQ(dialogue->serviceAccount(), apps);

    // The rows of the other families.
    const QList<std::tuple<Type, QStringList, bool>> rows = {
        {Type::GitHub, {"nameTextField", "descriptionTextField"}, true},
        {Type::Bitbucket, {"titleTextField", "nameTextField", "descriptionTextField"}, true},
        {Type::Stash, {"nameTextField"}, false},
        {Type::Beanstalk, {"titleTextField", "nameTextField"}, false},
    };
    // The username can repeat because each row has a different service type.
    for (const auto& [serviceType, fields, hasAccess] : rows) {
        const auto account = addAccount(serviceType, QStringLiteral("rows"));
        auto other = VLServicesCreateRepositoryViewController::dialogueForServiceAccount(account);
        other->view()->show();
        QStringList shown;
        // Collects the names in this fixed order, so the lists in the table must keep it too. It
        // shows which fields exist, not where they stand on the form.
        for (const char* name : {"titleTextField", "nameTextField", "descriptionTextField"})
            if (other->view()->findChild<QLineEdit*>(QString::fromLatin1(name)))
                shown << QString::fromLatin1(name);
        EXPECT_EQ(shown, fields) << int(serviceType);
        EXPECT_EQ(other->view()->findChild<QComboBox*>(QStringLiteral("accessPopUpButton")) != nullptr,
                  hasAccess)
            << int(serviceType);
    }
    // A custom service gets no dialogue at all, so callers of the factory have to check for null.
    const auto custom = addAccount(Type::Custom, QStringLiteral("git"));
    EXPECT_FALSE(VLServicesCreateRepositoryViewController::dialogueForServiceAccount(custom));
}

// Typing as the sheet opens goes into its first field; the owner popup, which picks an owner by
// the letters typed on it, keeps the opened account.
TEST_F(CreateRepositoryDialogue, typingAsTheSheetOpensNamesTheRepositoryAndKeepsTheOwner)
{
    const auto octo = addAccount(Type::GitHub, QStringLiteral("octo"));
    addOrganization(octo, QStringLiteral("guild"));
    const auto ann = addAccount(Type::Bitbucket, QStringLiteral("ann"));
    addOrganization(ann, QStringLiteral("team"));
    // Two families are needed because their first fields differ: the name for GitHub, the title
    // for Bitbucket. The typed words share a first letter with the other owner, "gadget" with
    // guild and "Tools" with team, so keys that landed on the owner popup would change the owner
    // and fail the test.
    const struct {
        std::shared_ptr<VLServiceAccount> account;
        const char* field;
        QString typed;
    } cases[] = {{octo, "nameTextField", "gadget"}, {ann, "titleTextField", "Tools"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.field);
        QWidget parent;
        parent.resize(600, 400);
        parent.show();
        auto made = VLServicesCreateRepositoryViewController::dialogueForServiceAccount(entry.account);
        ASSERT_TRUE(made);
        // Taken before the move below, which hands the controller to the sheet and leaves made
        // empty. The pointer is used only while the sheet is in scope.
        auto* dialogue = made.get();
        auto sheet = VLDialogueWindowController::dialogueWithViewController(std::move(made));
        sheet->beginSheetModalForWindow(&parent, [](int) {});
        // The keys go to whichever widget has the focus, not to the expected field, since the
        // initial focus is what is being tested. Waiting first avoids sending them to a null
        // widget.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return QApplication::focusWidget() != nullptr; }));
        QTest::keyClicks(QApplication::focusWidget(), entry.typed);
        const auto* field = dialogue->view()->findChild<QLineEdit*>(QLatin1String(entry.field));
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), entry.typed);
        EXPECT_EQ(dialogue->view()->findChild<QComboBox*>(QStringLiteral("ownerPopUpButton"))->currentText(),
                  entry.account->username());
        // Closes the sheet and runs the queued work while the sheet and its parent still exist. A
        // focus left over from this round would also satisfy the next round's wait too early.
        QTest::mouseClick(dialogue->cancelButton(), Qt::LeftButton);
        drainMainQueue();
    }
}

// Each label ends where its field begins, however long it is, as on the account sheets.
TEST_F(CreateRepositoryDialogue, theLabelsStandAgainstTheirFields)
{
    const auto ann = addAccount(Type::GitLab, QStringLiteral("ann"));
    auto dialogue = VLServicesCreateRepositoryViewController::dialogueForServiceAccount(ann);
    ASSERT_TRUE(dialogue);
    QWidget* view = dialogue->view();
    view->show();
    const QStringList gaps = labelGaps(view);
    // The count matters as well as the evenness: with rows missing, the gaps that remain could
    // still be equal.
    EXPECT_EQ(gaps.size(), 5) << gaps.join(u',').toStdString();
    EXPECT_TRUE(isOneGap(gaps)) << gaps.join(u',').toStdString();
}

// A name is refused only where it is taken: in the owner the repository goes to.
TEST_F(CreateRepositoryDialogue, aNameIsTakenOnlyInTheChosenOwner)
{
    const auto octo = addAccount(Type::GitHub, QStringLiteral("octo"));
    const auto acme = addOrganization(octo, QStringLiteral("acme"));
    // Only the user gets "site"; acme stays empty, so the same name must pass there.
    addRepository(octo, QStringLiteral("site"));
    auto dialogue = VLServicesCreateRepositoryViewController::dialogueForServiceAccount(octo);
    QWidget* view = dialogue->view();
    view->show();
    auto* owners = view->findChild<QComboBox*>(QStringLiteral("ownerPopUpButton"));
    EXPECT_EQ(items(owners), (QStringList{"octo", "acme"}));
    type(view, "nameTextField", QStringLiteral("site"));
    EXPECT_EQ(dialogue->errorMessage(), QStringLiteral("A repository with this name already exists"));
    // Changing the owner has to check the name again by itself, as nothing more is typed before
    // the error is expected to be gone.
    owners->setCurrentIndex(1);
    Q_EMIT owners->activated(1);
    EXPECT_EQ(dialogue->errorMessage(), QString());
    EXPECT_TRUE(dialogue->submitButton()->isEnabled());
    QTest::mouseClick(dialogue->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialogue->serviceRepositoryCreationInfo()) << "Cancel hands back nothing";
    // The popup stood on acme when Cancel was clicked, but the account is still the opened one:
    // the choice counts only on submit.
    EXPECT_EQ(dialogue->serviceAccount(), octo);
    EXPECT_EQ(dialogue->repositoryController().owners().value(1), acme);
}

// Azure DevOps creates in a project: the account's projects are offered, the opened one chosen;
// an account without projects says what to do and never enables Create.
TEST_F(CreateRepositoryDialogue, azureDevOpsOffersTheProjectsAndSaysWhenThereAreNone)
{
    const auto lone = addAccount(Type::AzureDevOps, QStringLiteral("lone"));
    auto empty = VLServicesCreateRepositoryViewController::dialogueForServiceAccount(lone);
    empty->view()->show();
    // The name is filled in, so what keeps Create off is the lack of a project to put the
    // repository in.
    type(empty->view(), "nameTextField", QStringLiteral("tools"));
    EXPECT_FALSE(empty->submitButton()->isEnabled());
    EXPECT_EQ(empty->errorMessage(), QStringLiteral("This account has no projects. Create a project on the "
                                                    "service first, then reload the account."));

    const auto fabrikam = addAccount(Type::AzureDevOpsServer, QStringLiteral("fabrikam"));
    addOrganization(fabrikam, QStringLiteral("web"));
    const auto apps = addOrganization(fabrikam, QStringLiteral("apps"));
    // Opening the account itself, which is not in the list, falls back to the first project by
    // name; opening a project selects that project. Both cases end at apps, although web was added
    // first.
    for (const auto& [opened, chosen] :
         QList<std::pair<std::shared_ptr<VLServiceAccount>, QString>>{{fabrikam, "apps"}, {apps, "apps"}}) {
        auto dialogue = VLServicesCreateRepositoryViewController::dialogueForServiceAccount(opened);
        dialogue->view()->show();
        auto* projects = dialogue->view()->findChild<QComboBox*>(QStringLiteral("ownerPopUpButton"));
        ASSERT_TRUE(projects);
        EXPECT_EQ(items(projects), (QStringList{"apps", "web"}))
            << "the account itself holds no repositories";
        EXPECT_EQ(projects->currentText(), chosen);
        // The space in this name would be refused for GitHub, but must pass here.
        type(dialogue->view(), "nameTextField", QStringLiteral("Any Name"));
        EXPECT_TRUE(dialogue->submitButton()->isEnabled()) << "the service has its own rules";
        QTest::mouseClick(dialogue->submitButton(), Qt::LeftButton);
        // Even when the dialogue was opened for fabrikam, the repository goes to the chosen
        // project and not to the account.
        EXPECT_EQ(dialogue->serviceAccount(), apps);
    }
}

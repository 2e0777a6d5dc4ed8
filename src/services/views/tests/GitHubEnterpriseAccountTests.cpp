/*
 * Tests the sign-in to a GitHub Enterprise server, from the form controller up to the account
 * sheet, and the reload of an account's repositories, against a fake server reached by HTTP. The
 * fixture's server hands requests to the enterprise member, which holds users, records and tokens.
 * A test prepares that member, drives a form or sheet, then compares what the client ended with to
 * what the server holds. Results arrive through the main queue, so a test must pump it before it
 * looks. A separate plain test runs the fixture's tests on a private session bus, and the fixture
 * removes its keychain tokens afterwards.
 */
#include "GitHubDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "ServicesKeyring.h"
#include "VLDialogueWindowController.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceAccountCredentialsStore.h"
#include "VLServiceConfig.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryController.h"
#include "VLServicesAccountDialogueViewController.h"
#include "VLServicesAccountFormController.h"
#include "VLServicesAccountFormControllerDelegate.h"
#include "VLServicesGitHubEnterpriseAccountController.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <utility>

namespace {

using Form = VLServicesAccountFormController;
// Goes into the shared configuration in SetUp and is what the server's records are compared with,
// so a record carrying it counts as belonging to this installation.
const QString Fingerprint = QStringLiteral("f1a9e7c0ffee");

// Turns the delegate's callbacks into strings, so that one list comparison checks which callback
// came, how often and in what order. An error is kept as its localized description, which lets a
// test expect the message itself in place of a fixed word.
class Outcome : public VLServicesAccountFormControllerDelegate {
public:
    void accountControllerDidValidateCredentials(Form&) override { events << QStringLiteral("valid"); }
    void accountControllerDidAuthorize(Form&) override { events << QStringLiteral("authorized"); }
    void accountControllerDidFailWithError(Form&, const ErrorPtr& error) override
    {
        events << error->localizedDescription();
    }
    void accountControllerNeedsAuthenticationCode(Form&) override { events << QStringLiteral("code"); }
    QStringList events;
};

// An Enterprise server on the loopback server whose user "octo" signs in with a password (or the
// token "ghp-right"), this installation's fingerprint, and the tokens in a real keychain.
class GitHubEnterpriseAccount : public ModelFixture {
protected:
    // The base fixture comes first because the rest builds on it. When the keyring is not ready
    // the test is skipped here, and TearDown still runs, which is why it asks for the skip.
    void SetUp() override
    {
        ModelFixture::SetUp();
        SKIP_UNLESS_SERVICES_KEYRING_IS_READY();
        VLServiceConfig::sharedConfig().gitHubAppFingerprint = Fingerprint;
        VLServiceConfig::sharedConfig().gitHubAppNote = QStringLiteral("Velto (test)");
        // The name and password given here are the ones form() fills in by default, so an
        // unchanged form signs in.
        enterprise.setUser(1, QStringLiteral("octo"), QStringLiteral("Octo"));
        enterprise.enableAuthorizations(QStringLiteral("octo"), QStringLiteral("s3cret"));
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown after a skip in SetUp too, and without this check a skipped
        // test would still reach for the keychain. The credentials of a fresh form() have the host
        // and user name the tests stored their token under, so they find the same entry. The error
        // is not looked at, since many tests store no token.
        if (!IsSkipped()) {
            ErrorPtr error;
            VLServiceAccountCredentialsStore().removeTokens(form()->serviceAccountCredentials(), &error);
        }
        ModelFixture::TearDown();
    }
    // Builds a new controller on each call, so a second sign-in in one test starts without the
    // token or code of the first and has to get everything from the server and the keychain. The
    // host is read from the running server, so the fixture's server must be up by then. A caller
    // may still change fields before authorizing.
    std::unique_ptr<VLServicesGitHubEnterpriseAccountController>
    form(const QString& password = "s3cret") const
    {
        auto made = std::make_unique<VLServicesGitHubEnterpriseAccountController>();
        made->host = server.url().toString();
        made->username = QStringLiteral("octo");
        made->password = password;
        made->authenticationMethodValue = qint64(VLServiceAccountAuthenticationMethod::AccessToken);
        return made;
    }
    // Authorizes until the form reports; its events.
    static QStringList authorize(VLServicesGitHubEnterpriseAccountController& form)
    {
        Outcome outcome;
        form.setDelegate(&outcome);
        form.authorize();
        // If the wait gives up, the list stays empty and the caller's comparison with an expected
        // event fails, so the result of the wait needs no check here.
        pumpMainQueueUntil([&] { return !outcome.events.isEmpty(); }, 20000);
        // The form outlives this function but outcome does not, so the form must let go of the
        // pointer before the return.
        form.setDelegate(nullptr);
        return outcome.events;
    }
    // Puts the form's token in the keychain, as the tests need it there before a later sign-in can
    // find it. An ASSERT returns from this helper alone, so the calling test goes on after a
    // failure, though it is marked as failed.
    static void storeToken(const VLServicesGitHubEnterpriseAccountController& form)
    {
        ErrorPtr error;
        ASSERT_TRUE(VLServiceAccountCredentialsStore().createOrUpdateAccessToken(
            form.serviceAccountCredentials(), &error));
    }
    // Comparing this list with one that holds just Fingerprint checks two things at once: that the
    // server has exactly one record, and that it is this installation's.
    QStringList fingerprints()
    {
        QStringList listed;
        for (const QJsonObject& record : enterprise.authorizations())
            listed << record.value(QStringLiteral("fingerprint")).toString();
        return listed;
    }

    // Declared before the server, like the two members after it, because the server's handler uses
    // all three. Members are destroyed in reverse order, so the server goes first and cannot call
    // into a member that is already gone.
    GitHubDialect enterprise{"ghp-right", "/api/v3"};
    // The next new record is made, then its connection closes before the answer.
    std::atomic<bool> losesNextCreatedRecord = false;
    // The server asks for this code from the next deletion of a record on, as when the code typed
    // has expired meanwhile.
    QString codeFromNextDeletion;
    LoopbackHTTPServer server{[this](const auto& request) {
        // Done before the request is answered, so this very deletion is already judged by the new
        // code. The exchange empties the string, and later deletions leave the required code
        // alone.
        if (request.method == "DELETE" && !codeFromNextDeletion.isEmpty())
            enterprise.requireAuthorizationsOneTimePassword(std::exchange(codeFromNextDeletion, QString()));
        LoopbackHTTPServer::Reply reply = enterprise.answer(request);
        // The answer was worked out above, so the record exists by now and only the reply is lost.
        // The exchange sets the flag back, so the following creation is answered normally.
        if (request.method == "POST" && request.target.endsWith("/authorizations"))
            reply.closesWithoutAnswer = losesNextCreatedRecord.exchange(false);
        return reply;
    }};
};

} // namespace

// Runs the fixture's tests in a run of their own and prints that run's output when it fails. The
// pattern has a dot right after the fixture's name, so it does not match this test, whose suite
// name goes on with "Suite"; otherwise the run would start itself again.
TEST(GitHubEnterpriseAccountSuite, runsOnAPrivateBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("GitHubEnterpriseAccount.*"), &output))
        << output.constData();
}

// One machine keeps one record: the first sign-in creates it and takes its token; the next meets
// the record (422), lists it and takes the keychain's token by the record's hash; a lost keychain
// token has the record deleted and made anew; no record of this installation to be found after a
// refusal says the way out instead of waiting for ever; a wrong password is refused.
TEST_F(GitHubEnterpriseAccount, oneRecordPerInstallationIsCreatedReusedOrRenewed)
{
    auto first = form();
    EXPECT_EQ(authorize(*first), QStringList{"authorized"});
    // Kept for the whole test: the second sign-in must give this same token and the third a
    // different one.
    const QString issued = first->accessToken;
    // The prefix shows that the token was made for a new record and is not the fixed "ghp-right"
    // the server also takes.
    EXPECT_TRUE(issued.startsWith(QLatin1String("ghe_issued_")));
    EXPECT_EQ(first->serviceAccountCredentials().accessToken, issued);
    EXPECT_EQ(fingerprints(), QStringList{Fingerprint});
    // Without this step the next sign-in would find the record on the server but no token for it,
    // and would renew the record instead of reusing it.
    storeToken(*first);

    auto again = form();
    EXPECT_EQ(authorize(*again), QStringList{"authorized"});
    // An equal token together with a single record shows that nothing was created or renewed.
    EXPECT_EQ(again->accessToken, issued);
    EXPECT_EQ(enterprise.authorizations().size(), 1);

    {
        ErrorPtr error;
        // Takes the token out of the keychain while the record stays on the server, which is the
        // state after a keychain was lost or reset.
        ASSERT_TRUE(
            VLServiceAccountCredentialsStore().removeTokens(again->serviceAccountCredentials(), &error));
    }
    auto lost = form();
    EXPECT_EQ(authorize(*lost), QStringList{"authorized"});
    // The new token and the single fingerprint below belong together: the old record was replaced,
    // not joined by a second one.
    EXPECT_NE(lost->accessToken, issued);
    EXPECT_EQ(fingerprints(), QStringList{Fingerprint});
    // The form must hold the token of the record the server has now, not that of the deleted one.
    EXPECT_EQ(enterprise.authorizations().first().value(QStringLiteral("token")).toString(),
              lost->accessToken);

    // The form changed after the sign-in: the token no longer stands for it.
    lost->username = QStringLiteral("other");
    EXPECT_TRUE(lost->needsAuthorization());
    EXPECT_TRUE(lost->serviceAccountCredentials().accessToken.isEmpty());

    // A second server that refuses a record for this fingerprint yet has none to list, so the form
    // can neither create a record nor find one to reuse or delete.
    GitHubDialect refusing{"ghp-unused", "/api/v3"};
    refusing.enableAuthorizations(QStringLiteral("octo"), QStringLiteral("s3cret"));
    refusing.refuseAuthorizationsOfFingerprint(Fingerprint);
    LoopbackHTTPServer refusingServer([&](const auto& request) { return refusing.answer(request); });
    auto orphaned = form();
    // Replaces the fixture's host before authorizing, so the whole sign-in goes to the refusing
    // server.
    orphaned->host = refusingServer.url().toString();
    EXPECT_EQ(authorize(*orphaned), QStringList{"The server refused a new authorization"});
    EXPECT_TRUE(refusing.authorizations().isEmpty());

    auto wrong = form(QStringLiteral("wrong"));
    const QStringList refused = authorize(*wrong);
    // The wording of the refusal is left open. What counts is that one event came, that it was not
    // a success, and that the form holds no token.
    ASSERT_EQ(refused.size(), 1);
    EXPECT_NE(refused.first(), QStringLiteral("authorized"));
    EXPECT_TRUE(wrong->accessToken.isEmpty());
}

// A sign-in whose answer was lost says to sign in again rather than to check the server first: the
// next sign-in meets the record the server made, renews it, and it stays the only one.
TEST_F(GitHubEnterpriseAccount, aSignInWhoseAnswerWasLostSaysToSignInAgainWhichRenewsTheRecord)
{
    // Keeps the error object itself, because this test also reads the failure reason, which
    // Outcome drops.
    struct Failure : VLServicesAccountFormControllerDelegate {
        void accountControllerDidValidateCredentials(Form&) override {}
        void accountControllerDidAuthorize(Form&) override { authorized = true; }
        void accountControllerDidFailWithError(Form&, const ErrorPtr& failure) override { error = failure; }
        void accountControllerNeedsAuthenticationCode(Form&) override {}
        bool authorized = false;
        ErrorPtr error;
    } failure;
    losesNextCreatedRecord = true;
    auto lost = form();
    lost->setDelegate(&failure);
    lost->authorize();
    // Waits for either ending, so that a sign-in that wrongly succeeds fails at the check below at
    // once and does not use up the whole wait.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return failure.authorized || failure.error; }, 20000));
    lost->setDelegate(nullptr);
    ASSERT_TRUE(failure.error);
    EXPECT_EQ(failure.error->localizedDescription(), QStringLiteral("No answer from service host"));
    EXPECT_EQ(
        failure.error->localizedFailureReason(),
        QStringLiteral("The server did not answer the sign-in. Add the account again: an authorization the "
                       "server made meanwhile is found and renewed."));
    EXPECT_TRUE(lost->accessToken.isEmpty());
    // Shows that the case was really set up: the client has no token, yet the server made the
    // record before the connection closed.
    EXPECT_EQ(fingerprints(), QStringList{Fingerprint}) << "the server kept the record";

    auto again = form();
    // The flag was used up by the first creation, so this sign-in gets its answers. It meets the
    // record left behind, has no token for it in the keychain, and so replaces it.
    EXPECT_EQ(authorize(*again), QStringList{"authorized"});
    EXPECT_EQ(fingerprints(), QStringList{Fingerprint});
    EXPECT_EQ(enterprise.authorizations().first().value(QStringLiteral("token")).toString(),
              again->accessToken);
}

// A user with two-factor sign-in is asked for the code, which then goes with every request; a
// wrong code asks again.
TEST_F(GitHubEnterpriseAccount, aTwoFactorCodeIsAskedForAndSentWithTheRequests)
{
    // Set before the first request, so the form learns about the code from the server's answer and
    // not from a field.
    enterprise.requireAuthorizationsOneTimePassword(QStringLiteral("123456"));
    auto signIn = form();
    EXPECT_EQ(authorize(*signIn), QStringList{"code"});
    signIn->authenticationCode = QStringLiteral("654321");
    // A wrong code gives the same event as a missing one, and the same form can then be tried
    // again with another code.
    EXPECT_EQ(authorize(*signIn), QStringList{"code"});
    // The spaces around the digits are on purpose: a code typed or pasted with them must still
    // sign in.
    signIn->authenticationCode = QStringLiteral(" 123456 ");
    EXPECT_EQ(authorize(*signIn), QStringList{"authorized"});
    EXPECT_EQ(fingerprints(), QStringList{Fingerprint});
}

// Through the sheet: Add Account asks for the code in a sheet of its own, whose OK follows the
// typed code; the account's credentials then carry the record's token, checked by the server.
TEST_F(GitHubEnterpriseAccount, theSheetAsksForTheCodeOnceAndEndsWithTheToken)
{
    enterprise.requireAuthorizationsOneTimePassword(QStringLiteral("123456"));
    // Declared before the window so that it is destroyed after it, since the sheet is attached to
    // this widget.
    QWidget parent;
    parent.show();
    auto made =
        VLServicesAccountDialogueViewController::dialogueForServiceType(VLServiceType::GitHubEnterprise);
    // Taken before the move, because made is empty afterwards. The pointer is good for as long as
    // the window keeps the controller.
    auto* dialogue = made.get();
    auto window = VLDialogueWindowController::dialogueWithViewController(std::move(made));
    // Stands for a sheet that has not ended; the waits below look for any other value.
    int response = -1;
    window->beginSheetModalForWindow(&parent, [&](int code) { response = code; });
    auto* popUp = dialogue->view()->findChild<QComboBox*>(QStringLiteral("authenticationMethodPopUp"));
    // Nothing has been chosen yet, so this checks the method the sheet starts with, which is the
    // one the sign-in below uses.
    EXPECT_EQ(popUp->currentText(), QStringLiteral("OAuth Access Token"));
    // Sends key strokes rather than setting the text, so the fields react as they do to a user,
    // including whatever enables the button.
    const auto type = [&](const char* name, const QString& text) {
        QTest::keyClicks(dialogue->view()->findChild<QLineEdit*>(QLatin1String(name)), text);
    };
    type("hostField", server.url().toString());
    type("userNameField", QStringLiteral("octo"));
    type("passwordField", QStringLiteral("s3cret"));
    ASSERT_TRUE(dialogue->submitButton()->isEnabled());
    dialogue->submitButton()->click();
    // The click only starts the sign-in. The code sheet comes once the server has asked for a
    // code, so the main queue must run until then.
    pumpMainQueueUntil([&] { return dialogue->authenticationCodeSheet() != nullptr; }, 20000);
    auto* codeSheet = dialogue->authenticationCodeSheet();
    ASSERT_TRUE(codeSheet);
    auto* codeDialogue = codeSheet->dialogueViewController();
    EXPECT_EQ(codeDialogue->messageTitle(), QStringLiteral("Two-Factor Authentication Code Required"));
    // Nothing is typed yet, so OK must be off; after the six digits it must be on.
    EXPECT_FALSE(codeDialogue->submitButton()->isEnabled());
    QTest::keyClicks(codeDialogue->view()->findChild<QLineEdit*>(QStringLiteral("authenticationCodeField")),
                     QStringLiteral("123456"));
    ASSERT_TRUE(codeDialogue->submitButton()->isEnabled());
    // Keeps a picture of the sheet when the variable names a folder; without it the test runs the
    // same and writes nothing.
    if (const QByteArray folder = qgetenv("VELTO_SCREENSHOT_DIR"); !folder.isEmpty())
        codeDialogue->view()->window()->grab().save(
            QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("two-factor-code.png")));
    codeDialogue->submitButton()->click();
    pumpMainQueueUntil([&] { return response != -1; }, 20000);
    EXPECT_EQ(response, int(VLDialogueWindowController::Submitted));
    // The code sheet must be gone by the time the account sheet reports that it ended.
    EXPECT_FALSE(dialogue->authenticationCodeSheet());
    ASSERT_TRUE(dialogue->serviceAccountCredentials());
    const auto credentials = *dialogue->serviceAccountCredentials();
    EXPECT_EQ(credentials.authenticationMethod, VLServiceAccountAuthenticationMethod::AccessToken);
    EXPECT_EQ(credentials.accessToken,
              enterprise.authorizations().first().value(QStringLiteral("token")).toString());
    // The password served to get the token and must not travel on with the credentials.
    EXPECT_TRUE(credentials.password.isEmpty());
}

// A code the service refuses brings the code sheet back saying so; the right code then signs in.
TEST_F(GitHubEnterpriseAccount, aRefusedCodeIsToldOnTheSheetThatAsksAgain)
{
    enterprise.requireAuthorizationsOneTimePassword(QStringLiteral("123456"));
    QWidget parent;
    parent.show();
    auto made =
        VLServicesAccountDialogueViewController::dialogueForServiceType(VLServiceType::GitHubEnterprise);
    auto* dialogue = made.get();
    auto window = VLDialogueWindowController::dialogueWithViewController(std::move(made));
    int response = -1;
    window->beginSheetModalForWindow(&parent, [&](int code) { response = code; });
    const auto type = [&](const char* name, const QString& text) {
        QTest::keyClicks(dialogue->view()->findChild<QLineEdit*>(QLatin1String(name)), text);
    };
    type("hostField", server.url().toString());
    type("userNameField", QStringLiteral("octo"));
    type("passwordField", QStringLiteral("s3cret"));
    dialogue->submitButton()->click();
    const QString refused = QStringLiteral("The service refused the code");
    // Counts visible labels alone, so a message that sits in a hidden label is not taken as shown
    // to the user.
    const auto shows = [](VLDialogueViewController* sheet, const QString& text) {
        for (const QLabel* label : sheet->view()->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(text))
                return true;
        return false;
    };
    // The first code is wrong and the second right, so the loop meets two code sheets: the one
    // that opens at first and the one that follows the refusal.
    for (const QString& code : {QStringLiteral("654321"), QStringLiteral("123456")}) {
        SCOPED_TRACE(code.toStdString());
        pumpMainQueueUntil([&] { return dialogue->authenticationCodeSheet() != nullptr; }, 20000);
        ASSERT_TRUE(dialogue->authenticationCodeSheet());
        auto* codeDialogue = dialogue->authenticationCodeSheet()->dialogueViewController();
        // The comparison on the right tells which pass this is. With "654321" the sheet is the
        // first one and must not show the message; with "123456" it follows the refused code and
        // must show it.
        EXPECT_EQ(shows(codeDialogue, refused), code == QStringLiteral("123456"))
            << "only the sheet after a refused code says so";
        QTest::keyClicks(codeDialogue->view()->findChild<QLineEdit*>(QStringLiteral("authenticationCodeField")),
                         code);
        codeDialogue->submitButton()->click();
        // Lets the work queued by the click run before the next pass looks for a code sheet, so
        // that it does not pick up the one just answered.
        drainMainQueue();
    }
    pumpMainQueueUntil([&] { return response != -1; }, 20000);
    EXPECT_EQ(response, int(VLDialogueWindowController::Submitted));
    EXPECT_FALSE(dialogue->authenticationCodeSheet());
}

// A code that expires between the listing of this installation's record (whose token the keychain
// lacks) and its deletion brings the code sheet back; the new code deletes the held record and
// makes a new one, without signing in from the start again.
TEST_F(GitHubEnterpriseAccount, aCodeExpiredBeforeTheRecordsRenewalAsksAgainAndRenewsIt)
{
    // The record is on the server from the start and its token was never put in the keychain, so
    // the sign-in has to renew it.
    enterprise.addAuthorization(5, Fingerprint, QStringLiteral("ghe_lost"));
    enterprise.requireAuthorizationsOneTimePassword(QStringLiteral("123456"));
    // The first code still works for the creation that is refused and for the listing. The
    // deletion then changes the required code to this one and is refused itself, which brings up
    // the second code sheet.
    codeFromNextDeletion = QStringLiteral("777777");
    QWidget parent;
    parent.show();
    auto made =
        VLServicesAccountDialogueViewController::dialogueForServiceType(VLServiceType::GitHubEnterprise);
    auto* dialogue = made.get();
    auto window = VLDialogueWindowController::dialogueWithViewController(std::move(made));
    int response = -1;
    window->beginSheetModalForWindow(&parent, [&](int code) { response = code; });
    const auto type = [&](const char* name, const QString& text) {
        QTest::keyClicks(dialogue->view()->findChild<QLineEdit*>(QLatin1String(name)), text);
    };
    type("hostField", server.url().toString());
    type("userNameField", QStringLiteral("octo"));
    type("passwordField", QStringLiteral("s3cret"));
    dialogue->submitButton()->click();
    qsizetype askedBeforeLastCode = 0;
    for (const QString& code : {QStringLiteral("123456"), QStringLiteral("777777")}) {
        SCOPED_TRACE(code.toStdString());
        pumpMainQueueUntil([&] { return dialogue->authenticationCodeSheet() != nullptr; }, 20000);
        ASSERT_TRUE(dialogue->authenticationCodeSheet());
        auto* codeDialogue = dialogue->authenticationCodeSheet()->dialogueViewController();
        QTest::keyClicks(codeDialogue->view()->findChild<QLineEdit*>(QStringLiteral("authenticationCodeField")),
                         code);
        // Overwritten in each pass, so after the loop it holds the number of requests made before
        // the last code was sent.
        askedBeforeLastCode = server.requests().size();
        codeDialogue->submitButton()->click();
        drainMainQueue();
    }
    pumpMainQueueUntil([&] { return response != -1; }, 20000);
    EXPECT_EQ(response, int(VLDialogueWindowController::Submitted));
    QStringList asked;
    // Skips the requests counted before the last click, which leaves those that the second code
    // set off.
    for (const auto& request : server.requests().mid(askedBeforeLastCode))
        asked << QString::fromLatin1(request.method + ' ' + request.target);
    // The list must match exactly: a repeated listing, or a creation tried before the deletion,
    // would mean that the sign-in had started over.
    EXPECT_EQ(asked, (QStringList{"DELETE /api/v3/authorizations/5", "POST /api/v3/authorizations"}));
    ASSERT_EQ(enterprise.authorizations().size(), 1);
    ASSERT_TRUE(dialogue->serviceAccountCredentials());
    EXPECT_EQ(dialogue->serviceAccountCredentials()->accessToken,
              enterprise.authorizations().first().value(QStringLiteral("token")).toString());
    // The token must be the new record's; "ghe_lost" belonged to the record that was deleted.
    EXPECT_NE(dialogue->serviceAccountCredentials()->accessToken, QStringLiteral("ghe_lost"));
}

// A reload of the account's repositories is followed by a fetch of each fork alone, which names
// its parent; repositories that are no forks are not asked again.
TEST_F(GitHubEnterpriseAccount, aReloadFetchesEachForkWhoseParentIsUnknownAlone)
{
    enterprise.setHost(server.url());
    enterprise.addUserRepository(31, QStringLiteral("octo"), 1, QStringLiteral("fork-a"));
    enterprise.addUserRepository(32, QStringLiteral("octo"), 1, QStringLiteral("fork-b"));
    enterprise.addUserRepository(33, QStringLiteral("octo"), 1, QStringLiteral("plain"));
    // Gives the two forks a parent and leaves 33 without one. Repository 31, for example, gets
    // parent 41, named "origin-31", under the owner "upstream".
    for (const qint64 id : {31, 32})
        enterprise.setRepositoryParent(
            id, GitHubDialect::repositoryJSON(id + 10, QStringLiteral("upstream"), 9,
                                              QStringLiteral("origin-%1").arg(id), true));
    ErrorPtr error;
    const auto service = VLService::fetchOrCreatePrivateServiceWithType(VLServiceType::GitHubEnterprise,
                                                                        server.url(), mainContext(), &error);
    ASSERT_TRUE(service) << error->debugDescription().toStdString();
    auto account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("octo"));
    // This account uses a token entered directly, so no authorization record is involved and
    // "ghp-right" is accepted as it is.
    account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    account->setAccountID(QStringLiteral("1"));
    account->setValid(true);
    ASSERT_TRUE(mainContext().save(&error));
    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
    credentials.accessToken = QStringLiteral("ghp-right");
    // Must come before the reload, which needs the token to be let in by the server.
    ASSERT_TRUE(
        VLServiceAccountCredentialsManager(*service).store().createOrUpdateAccessToken(credentials, &error));

    VLServiceRepositoryController controller(account);
    // Two levels on purpose: an empty optional means the reload has not reported yet, while one
    // that holds a null error means it succeeded.
    std::optional<ErrorPtr> reloaded;
    controller.reload([&](const ErrorPtr& failure) { reloaded = failure; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded.has_value(); }, 20000));
    EXPECT_FALSE(*reloaded);
    // The fetches of single forks may still be running when the reload reports. Waiting for the
    // operations and then draining the main queue delivers their results, and further rounds catch
    // work that those results queue in turn.
    for (int round = 0; round < 4; ++round) {
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
    }
    QStringList fetchedAlone;
    for (const auto& request : server.requests())
        if (request.target.startsWith("/api/v3/repos/"))
            fetchedAlone << QString::fromLatin1(request.target);
    // Sorted because the order in which the forks are fetched is not part of what is tested.
    fetchedAlone.sort();
    EXPECT_EQ(fetchedAlone, (QStringList{"/api/v3/repos/octo/fork-a", "/api/v3/repos/octo/fork-b"}));
    QStringList forks;
    for (const auto& repository : account->allRepositories())
        forks << repository->name() + QLatin1Char(' ') + repository->forkURL().path();
    forks.sort();
    // Each entry is the name, a space and the path of the parent's address. "plain" has no parent,
    // so its path is empty and the entry ends with the space.
    EXPECT_EQ(forks, (QStringList{"fork-a /upstream/origin-31", "fork-b /upstream/origin-32", "plain "}));
}

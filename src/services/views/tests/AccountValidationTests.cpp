/*
 * Runs the account form's credential check against loopback HTTP servers that answer in each
 * service's dialect, and compares what the form's delegate hears. A check is started on a filled
 * form and reports back through the main queue, so a test has to pump that queue until an outcome
 * arrives. The services queue and the activity list are shared by the whole process, so one test's
 * leftovers could reach the next unless they are finished or cleared. The last test goes through
 * the real sheet, because trusting a server takes a click in its alert.
 */
#include "AzureDevOpsDialect.h"
#include "GitHubDialect.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "OperationQueue.h"
#include "StashDialect.h"
#include "VLDialogueWindowController.h"
#include "VLServiceActivityManager.h"
#include "VLServiceQueue.h"
#include "VLServiceServerTrustEvaluator.h"
#include "VLServicesAccountDialogueViewController.h"
#include "VLServicesAccountFormController.h"
#include "VLServicesAccountFormControllerDelegate.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

using Type = VLServiceType;
using Form = VLServicesAccountFormController;

// Lets service work run out before the model fixture is torn down, since the services queue
// outlives each test.
class AccountValidation : public ModelFixture {
protected:
    void TearDown() override
    {
        // The order matters: whatever an operation posts to the main queue while it ends is picked
        // up by the drain that follows. Drained first, such a block could still be waiting when
        // the base fixture tears down.
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        ModelFixture::TearDown();
    }
};

// The one outcome a check reports, as a dialogue reads it.
class Outcome : public VLServicesAccountFormControllerDelegate {
public:
    // Each callback sets text, and check() takes a non-empty text as the sign that the check is
    // over. Only a failure fills reason as well.
    void accountControllerDidValidateCredentials(Form&) override { text = QStringLiteral("valid"); }
    void accountControllerDidAuthorize(Form&) override { text = QStringLiteral("authorized"); }
    void accountControllerDidFailWithError(Form&, const ErrorPtr& error) override
    {
        text = error->localizedDescription();
        reason = error->localizedFailureReason();
    }
    void accountControllerNeedsAuthenticationCode(Form&) override { text = QStringLiteral("code"); }
    QString text;
    QString reason;
};

// Runs one check to its end on a form the caller has filled, and returns the text of its outcome.
// If nothing is reported before the wait runs out the result is empty, which fails the caller's
// comparison, so the pump's own result is not looked at.
QString check(Form& form, QString* reason = nullptr)
{
    Outcome outcome;
    form.setDelegate(&outcome);
    form.validateCredentials();
    pumpMainQueueUntil([&] { return !outcome.text.isEmpty(); }, 20000);
    // The form outlives this call but outcome does not, so the delegate is taken off before the
    // function returns.
    form.setDelegate(nullptr);
    if (reason)
        *reason = outcome.reason;
    return outcome.text;
}

} // namespace

// Each type with service calls proves the typed credentials with the service; what it answers
// is what the form hears.
TEST_F(AccountValidation, theServiceAnswersTheCheck)
{
    // Each server's handler captures its dialect by reference, so a dialect is declared before its
    // server and is destroyed after it.
    GitLabDialect gitLab("glpat-right");
    gitLab.setUser(7, QStringLiteral("ann"), QStringLiteral("Ann"));
    LoopbackHTTPServer gitLabServer([&](const auto& request) { return gitLab.answer(request); });
    // Stands for a server with an older API: its accepted row expects version 3, where those of
    // the dialect above expect 4.
    GitLabDialect oldGitLab("glpat-right", {3});
    oldGitLab.setUser(7, QStringLiteral("ann"), QStringLiteral("Ann"));
    LoopbackHTTPServer oldGitLabServer([&](const auto& request) { return oldGitLab.answer(request); });
    // GitHub Enterprise serves its REST API below /api/v3, while the GitHub dialect further down
    // takes no prefix.
    GitHubDialect enterprise("ghp-right", "/api/v3");
    enterprise.setUser(1, QStringLiteral("octo"), QStringLiteral("Octo"));
    LoopbackHTTPServer enterpriseServer([&](const auto& request) { return enterprise.answer(request); });
    GitHubDialect gitHub("ghp-right");
    gitHub.setUser(1, QStringLiteral("octo"), QStringLiteral("Octo"));
    LoopbackHTTPServer gitHubServer([&](const auto& request) { return gitHub.answer(request); });
    StashDialect stash("bbs-right", QStringLiteral("ann"));
    stash.setUser(7, QStringLiteral("ann"), QStringLiteral("Ann"));
    LoopbackHTTPServer stashServer([&](const auto& request) { return stash.answer(request); });
    // The loop below sets no collection on the form, so the accepted row depends on the check
    // reaching this one without being told its name.
    AzureDevOpsDialect collection("ado-right", QStringLiteral("DefaultCollection"));
    collection.setUser(QStringLiteral("6f9a0000-0000-4000-8000-000000000007"), QStringLiteral("ann"),
                       QStringLiteral("Ann"));
    LoopbackHTTPServer collectionServer([&](const auto& request) { return collection.answer(request); });
    // A server that can be reached but does not speak the service's API. Its row expects a
    // connection error, not a refusal of the credentials.
    LoopbackHTTPServer nobody([](const auto&) {
        return LoopbackHTTPServer::Reply{404, "<html>Not here</html>"};
    });

    struct Row {
        Type type;
        QUrl server;
        QString token;
        // The raw number of the authentication method, which has to be read together with the
        // type: 1 goes with the username and password reason for GitHub, but with the token reason
        // for GitLab CE/EE.
        qint64 method;
        QString expected;
        // The API version the check should have settled on; 0 leaves it unchecked, as in the
        // refused rows.
        quint64 apiVersion;
        // The alert's reason names what the form gave; unchecked when empty.
        QString reason = {};
    };
    const QString refused = QStringLiteral("Can't authenticate with server");
    const QString checkToken =
        QStringLiteral("Authentication with the server failed. Please verify your token.");
    const QString checkPassword =
        QStringLiteral("Authentication with the server failed. Please verify your username and password.");
    // The service's own words follow the reason.
    const auto said = [](const QString& reason, const char* words) {
        // For example, checkToken with "Bad credentials" gives "Authentication with the server
        // failed. Please verify your token. The service said: “Bad credentials”".
        return reason + QStringLiteral(" The service said: “%1”").arg(QLatin1String(words));
    };
    const QList<Row> rows = {
        {Type::GitLabCEEE, gitLabServer.url(), "glpat-right", 1, "valid", 4},
        {Type::GitLabCEEE, oldGitLabServer.url(), "glpat-right", 3, "valid", 3},
        {Type::GitLabCEEE, oldGitLabServer.url(), "glpat-wrong", 1, refused, 0,
         said(checkToken, "401 Unauthorized")},
        {Type::GitSwarm, gitLabServer.url(), "glpat-right", 2, "valid", 4},
        {Type::GitHub, gitHubServer.url(), "ghp-right", 2, "valid", 0},
        {Type::GitHub, gitHubServer.url(), "ghp-wrong", 2, refused, 0, said(checkToken, "Bad credentials")},
        {Type::GitHub, gitHubServer.url(), "wrong-password", 1, refused, 0,
         said(checkPassword, "Bad credentials")},
        {Type::GitHubEnterprise, enterpriseServer.url(), "ghp-right", 2, "valid", 0},
        {Type::GitHubEnterprise, enterpriseServer.url(), "ghp-wrong", 2, refused, 0,
         said(checkToken, "Bad credentials")},
        {Type::Stash, stashServer.url(), "bbs-right", 2, "valid", 0},
        {Type::Stash, stashServer.url(), "bbs-wrong", 2, refused, 0,
         said(checkToken, "Authentication failed. Please check your credentials and try again.")},
        {Type::AzureDevOpsServer, collectionServer.url(), "ado-right", 2, "valid", 0},
        {Type::AzureDevOpsServer, collectionServer.url(), "ado-wrong", 2, refused, 0,
         said(checkToken, "TF400813: The user is not authorized to access this resource.")},
        {Type::GitHubEnterprise, nobody.url(), "ghp-right", 2, "Can't Connect to GitHub Enterprise Server",
         0},
    };
    for (const auto& row : rows) {
        const auto form = Form::accountControllerWithServiceType(row.type);
        form->host = row.server.toString();
        // The GitHub dialects know only the user octo, yet their rows with the right token expect
        // "valid" under this name: the check does not compare the two.
        form->username = QStringLiteral("ann");
        // Which of the two fields carries the secret depends on type and method, so both get it
        // and the rows need not say which one is read.
        form->password = row.token;
        form->privateToken = row.token;
        form->authenticationMethodValue = row.method;
        const auto where = std::to_string(int(row.type)) + " " + row.token.toStdString();
        QString reason;
        EXPECT_EQ(check(*form, &reason).toStdString(), row.expected.toStdString()) << where;
        if (!row.reason.isEmpty()) {
            EXPECT_EQ(reason.toStdString(), row.reason.toStdString()) << where;
        }
        // No row puts a version on the form; it is found by the check itself, so it can be read
        // only after check() has returned.
        if (row.apiVersion) {
            EXPECT_EQ(form->serviceAccountCredentials().serviceAPIVersion, row.apiVersion) << where;
        }
    }
}

// A server that sends the check on elsewhere (plain http answered by a move to https, a service
// that moved) is not followed, so the token goes nowhere else; the alert names where it points,
// resolved and without the query, instead of the general reason.
TEST_F(AccountValidation, aRedirectedCheckNamesWhereTheServerPointsTo)
{
    // Set by the loop below and read in the server's handler, which can run on another thread,
    // hence the atomics.
    std::atomic<int> status = 301;
    std::atomic<bool> relative = false;
    LoopbackHTTPServer moved([&](const LoopbackHTTPServer::Request& request) {
        const QByteArray path = request.target.split('?').first();
        return LoopbackHTTPServer::Reply{
            status,
            {},
            false,
            {{"Location", (relative ? QByteArray() : QByteArray("https://git.example.test:8443")) + path +
                              "?private_token=glpat-right"}}};
    });
    struct Row {
        Type type;
        int status;
        bool relative;
        // The address the alert should name: absolute even where the Location header was relative,
        // and without the query.
        QString target;
    };
    const QString here = moved.url().toString();
    const QList<Row> rows = {
        {Type::GitLabCEEE, 301, false, "https://git.example.test:8443/api/v4/user"},
        {Type::GitLabCEEE, 308, true, here + "/api/v4/user"},
        {Type::GitHubEnterprise, 302, false, "https://git.example.test:8443/api/v3/user"},
        {Type::Stash, 307, false, "https://git.example.test:8443/rest/api/1.0/users"},
    };
    for (const auto& row : rows) {
        // Both values must be in place before the check starts, since the handler reads them when
        // the request comes in.
        status = row.status;
        relative = row.relative;
        const auto form = Form::accountControllerWithServiceType(row.type);
        form->host = here;
        form->username = QStringLiteral("ann");
        form->password = QStringLiteral("glpat-right");
        form->privateToken = QStringLiteral("glpat-right");
        form->authenticationMethodValue = 2;
        // Keeps the whole error, as the test needs its reason. The other callbacks record nothing,
        // so a check that wrongly succeeds leaves error null and fails the wait below.
        struct : VLServicesAccountFormControllerDelegate {
            void accountControllerDidValidateCredentials(Form&) override {}
            void accountControllerDidAuthorize(Form&) override {}
            void accountControllerDidFailWithError(Form&, const ErrorPtr& failure) override
            {
                error = failure;
            }
            void accountControllerNeedsAuthenticationCode(Form&) override {}
            ErrorPtr error;
        } outcome;
        form->setDelegate(&outcome);
        form->validateCredentials();
        const auto where = std::to_string(int(row.type)) + " " + std::to_string(row.status);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return outcome.error != nullptr; }, 20000)) << where;
        // Locals are destroyed in reverse order, outcome before form, so the pointer is cleared
        // while both still exist.
        form->setDelegate(nullptr);
        // The full sentence is compared, so a token left over from the redirect's query would fail
        // the test.
        EXPECT_EQ(
            outcome.error->localizedFailureReason().toStdString(),
            QStringLiteral("The server sent the request on to “%1”, which Velto does not follow, so that "
                           "your credentials go only where you pointed them. If the service moved, enter "
                           "its new address.")
                .arg(row.target)
                .toStdString())
            << where;
    }
}

// GitHub's check asks for the user as it starts, on a transport worker, and hears the answer from
// there: its outcome does not wait for a services worker, even one held up, and its operation then
// records the same lines as any service operation, the address asked and, when the service
// accepted the credentials, the answer's status.
TEST_F(AccountValidation, aGitHubCheckIsAnsweredBeforeItsOperationRecordsTheRequest)
{
    GitHubDialect gitHub("ghp-right");
    gitHub.setUser(1, QStringLiteral("octo"), QStringLiteral("Octo"));
    LoopbackHTTPServer server([&](const auto& request) { return gitHub.answer(request); });
    // The line an operation records for its request. /user is where GitHub's API describes the
    // user that the credentials belong to.
    const QString fetching = QStringLiteral("Fetching ") + server.url().toString() + QStringLiteral("/user");
    struct Row {
        QString token;
        QString outcome;
        QString output;
    };
    const QList<Row> rows = {
        {QStringLiteral("ghp-right"), QStringLiteral("valid"),
         fetching + QStringLiteral("\nAnswered with status 200")},
        {QStringLiteral("ghp-wrong"), QStringLiteral("Can't authenticate with server"), fetching}};
    OperationQueue& services = VLServiceQueue::sharedQueue().queue();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.token.toStdString());
        auto& activities = VLServiceActivityManager::sharedManager();
        // The list is shared and may hold records of earlier checks. Emptied here, its first entry
        // belongs to this row, and the wait for exactly one record below can be met.
        activities.removeAllServiceActivities();
        const auto form = Form::accountControllerWithServiceType(Type::GitHub);
        form->host = server.url().toString();
        form->username = QStringLiteral("ann");
        form->password = row.token;
        form->authenticationMethodValue = 2;
        // A suspended queue starts no operation, so an outcome that arrives now cannot have come
        // through one. If the check depended on its operation, check() would run out of time and
        // return an empty text.
        services.setSuspended(true);
        const QString outcome = check(*form);
        // Has to be read while the queue is still suspended: once resumed, the operation may
        // finish at any moment and the value would prove nothing.
        const bool finishedBeforeItsOperationRan =
            !activities.activities().isEmpty() && activities.activities().first()->dateFinished().isValid();
        // Resumed before any ASSERT can leave the test, because TearDown waits for this same queue
        // and a held operation would never finish.
        services.setSuspended(false);
        EXPECT_EQ(outcome.toStdString(), row.outcome.toStdString());
        EXPECT_FALSE(finishedBeforeItsOperationRan);
        // The outcome came ahead of the operation, so the record needs a wait of its own; its
        // output is compared only once it has a finish date.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            const auto all = activities.activities();
            return all.size() == 1 && all.first()->dateFinished().isValid();
        }));
        const auto record = activities.activities().first();
        ASSERT_TRUE(record->progress());
        EXPECT_EQ(record->progress()->output(), row.output);
    }
}

// A check through an API controller and GitHub's through the services queue alike: cancelled while
// its request waits, it reports nothing, not even once its request or operation has ended.
TEST_F(AccountValidation, aCancelledCheckReportsNothing)
{
    // GitLab's form on the method it starts on; GitHub's on a personal access token.
    const QList<std::pair<Type, std::optional<qint64>>> rows = {{Type::GitLabCEEE, std::nullopt},
                                                                {Type::GitHub, 2}};
    for (const auto& [type, method] : rows) {
        SCOPED_TRACE(int(type));
        // The last value keeps the server from answering, so the 200 is not sent and the request
        // stays open until it is cancelled.
        LoopbackHTTPServer silent([](const auto&) { return LoopbackHTTPServer::Reply{200, {}, true}; });
        const auto form = Form::accountControllerWithServiceType(type);
        form->host = silent.url().toString();
        form->username = QStringLiteral("ann");
        form->password = QStringLiteral("token");
        form->privateToken = QStringLiteral("token");
        if (method)
            form->authenticationMethodValue = *method;
        Outcome outcome;
        form->setDelegate(&outcome);
        form->validateCredentials();
        // Cancelling only after the request has reached the server makes sure that a running check
        // is stopped, not one that has yet to start.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !silent.requests().isEmpty(); }, 20000));
        form->cancel();
        // Gives a late report every chance to arrive: the operations end first, then what they
        // posted is delivered. The delegate stays set until after the expectations, since without
        // it silence would prove nothing.
        VLServiceQueue::sharedQueue().queue().waitUntilAllOperationsAreFinished();
        drainMainQueue();
        EXPECT_TRUE(outcome.text.isEmpty()) << outcome.text.toStdString();
        // Still one request, so the cancelled check did not go on to ask anything else.
        EXPECT_EQ(silent.requests().size(), 1);
        form->setDelegate(nullptr);
    }
}

// A self-signed server asks whether to trust it; trusting pins the key shown and the check
// passes; a server that shows another key is refused with the same exception.
TEST_F(AccountValidation, aSelfSignedServerIsTrustedByItsKeyOnly)
{
    // Both servers answer from this one dialect, so the token is right at either of them and only
    // the key they show can make a difference.
    GitLabDialect gitLab("glpat-right");
    gitLab.setUser(7, QStringLiteral("ann"), QStringLiteral("Ann"));
    const auto answer = [&](const auto& request) { return gitLab.answer(request); };
    LoopbackHTTPServer server(answer, LoopbackHTTPServer::Scheme::HTTPS);
    LoopbackHTTPServer otherServer(answer, LoopbackHTTPServer::Scheme::HTTPS);

    QWidget parent;
    parent.show();
    auto dialogue = VLServicesAccountDialogueViewController::dialogueForServiceType(Type::GitLabCEEE);
    // Taken before the dialogue is moved into the window controller, and usable for as long as
    // window keeps it.
    auto* sheet = dialogue.get();
    const auto window = VLDialogueWindowController::dialogueWithViewController(std::move(dialogue));
    // Stays -1 while the sheet is open; the sheet ends with 1 once the credentials are accepted.
    int response = -1;
    window->beginSheetModalForWindow(&parent, [&](int code) { response = code; });
    const auto type = [&](const char* name, const QString& text) {
        QTest::keyClicks(sheet->view()->findChild<QLineEdit*>(QLatin1String(name)), text);
    };
    type("hostField", server.url().toString());
    type("userNameField", QStringLiteral("ann"));
    // The sheet is left on the method it opens with, which for GitLab CE/EE takes a token and no
    // password.
    type("privateTokenField", QStringLiteral("glpat-right"));
    sheet->submitButton()->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return sheet->alert() != nullptr; }, 20000));
    EXPECT_EQ(sheet->alert()->text(), QStringLiteral("SSL Host Verification Failed"));
    // The alert shows the key's SHA-256 as lower-case hex pairs joined by colons, so the bytes 0A
    // FF would read "0a:ff".
    EXPECT_TRUE(
        sheet->alert()->informativeText().contains(QString::fromLatin1(server.publicKeySHA256().toHex(':'))))
        << sheet->alert()->informativeText().toStdString();
    QPushButton* trust = nullptr;
    for (auto* button : sheet->alert()->buttons())
        if (button->text() == QStringLiteral("Trust Server"))
            trust = qobject_cast<QPushButton*>(button);
    ASSERT_TRUE(trust);
    trust->click();
    // Submit is not clicked again: trusting the server is enough to carry the check on, and the
    // sheet closes by itself when it passes.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return response != -1; }, 20000));
    EXPECT_EQ(response, 1);
    ASSERT_TRUE(sheet->serviceAccountCredentials());
    const auto credentials = *sheet->serviceAccountCredentials();
    EXPECT_TRUE(credentials.trustsServer);
    // The exception is derived from the address together with the key's hash, so the saved
    // credentials vouch for this pair only.
    EXPECT_EQ(
        credentials.serverTrustExceptionCookie,
        VLServiceServerTrustEvaluator::serverTrustExceptionCookie(server.url(), server.publicKeySHA256()));

    // The same exception does not vouch for another key.
    const auto form = Form::accountControllerWithServiceType(Type::GitLabCEEE);
    form->host = otherServer.url().toString();
    form->username = QStringLiteral("ann");
    form->privateToken = QStringLiteral("glpat-right");
    // Trust is switched on and the token is right, which leaves the exception as the only ground
    // for a refusal.
    form->trustsServer = true;
    // Made for the other server's own address but with the first server's key, so the mismatch
    // lies in the key alone. With the first server's address the refusal could have come from the
    // address instead.
    form->serverTrustExceptionCookie = VLServiceServerTrustEvaluator::serverTrustExceptionCookie(
        otherServer.url(), server.publicKeySHA256());
    EXPECT_EQ(check(*form), QStringLiteral("SSL Host Verification Failed"));
}

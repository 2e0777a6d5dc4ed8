/*
 * Runs real connection checks against local repositories, a loopback server and proxies that
 * cannot be reached, and compares the error code and often the reason text that come back. The
 * fixture turns the validator's callbacks into one returned value, so each test reads as a plain
 * call: build a connection, check it, look at the outcome. The doctor's test connects to nothing.
 * It hands over git errors built by hand and looks at which ones are replaced by a diagnosis and
 * which yield none.
 */
#include "Error.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitErrors.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionDoctor.h"
#include "VLGitRemoteConnectionValidator.h"
#include "ZODivError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <optional>

namespace {

class ConnectionValidation : public ModelFixture {
protected:
    // The outcome as the validator's owner hears it on the main thread: none for a cancel.
    struct Outcome {
        // Needed because a cancel carries no error: with the pointer alone it would look the same
        // as a pass.
        bool cancelled = false;
        ErrorPtr error;
    };
    // Starts a check and blocks the test until one of the three end callbacks has filled the
    // outcome. An empty optional means that none came within 60 seconds, so callers test the
    // optional before they look at its error.
    std::optional<Outcome> validate(VLGitRemoteConnectionValidator& validator,
                                    const VLGitRemoteConnectionPtr& connection)
    {
        std::optional<Outcome> outcome;
        // Set anew for each check, since the lambdas write to this call's local outcome; that lets
        // a test use one validator for several checks. They must be in place before the check
        // starts.
        validator.setCallbacks({.didFinish = [&] { outcome = Outcome(); },
                                .didFail =
                                    [&](const ErrorPtr& error) {
                                        outcome = Outcome{false, error};
                                    },
                                .didCancel =
                                    [&] {
                                        outcome = Outcome{true, nullptr};
                                    },
                                .validatingDidChange = {}});
        validator.validateRemoteConnection(connection);
        // The callbacks arrive through the main queue, which has to be pumped here or the wait
        // could never end. EXPECT is used because ASSERT returns without a value, which a function
        // with a result cannot do.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return outcome.has_value(); }, 60000));
        return outcome;
    }
};

// Puts the text under the key for a command's error output, the one the doctor's test reads back
// from the diagnosis.
ErrorPtr gitErrorWithCode(VLGitErrorCode code, const QString& output = {})
{
    return VLGitErrors::appGitErrorWithCode(code,
                                            {{QString::fromLatin1(ZODivCommandErrorOutputErrorKey), output}});
}

} // namespace

TEST_F(ConnectionValidation, aReachableURLPassesAndAMissingOneFailsWithGitsReason)
{
    const QString bare = folders.makeBareRepository();
    const auto validator = VLGitRemoteConnectionValidator::validator();
    const auto passed = validate(*validator, VLGitRemoteConnection::remoteConnectionWithRemoteURL(bare));
    // This tests the optional, that is, whether an outcome arrived at all; the next line tests the
    // error inside it.
    ASSERT_TRUE(passed);
    EXPECT_FALSE(passed->error);
    const auto failed =
        validate(*validator, VLGitRemoteConnection::remoteConnectionWithRemoteURL(folders.path("none.git")));
    ASSERT_TRUE(failed && failed->error);
    EXPECT_EQ(failed->error->code(), int(VLGitErrorCode::VLGitRemoteRepositoryNotFoundError));
    // Both checks went through this one validator, which must be idle again after a pass and a
    // failure.
    EXPECT_FALSE(validator->isValidating());
}

// Each SVN check clones revision 0 into a folder of its own and removes it, so that a second
// check of the same URL does not find the first's clone.
TEST_F(ConnectionValidation, twoSVNChecksInARowBothPassAndLeaveNothingBehind)
{
    const QString svn = folders.path("svnrepo");
    QProcess svnadmin;
    svnadmin.start(QStringLiteral("svnadmin"), {QStringLiteral("create"), svn});
    if (!svnadmin.waitForStarted(5000))
        GTEST_SKIP() << "svnadmin is not installed";
    // The exit code means something only once the process has ended, so the wait stands first in
    // the condition.
    ASSERT_TRUE(svnadmin.waitForFinished(30000) && svnadmin.exitCode() == 0);
    auto connection =
        VLGitRemoteConnection::remoteConnectionWithRemoteURL(QUrl::fromLocalFile(svn).toString());
    // Set by hand: a file URL could just as well name a git repository.
    connection->scmType = VLGitRemoteSCMType::SVN;
    // Taken before the checks and compared afterwards, so that folders already lying in the shared
    // temporary folder do not fail the test.
    const QStringList before = QDir::temp().entryList({QStringLiteral("velto-svn-check-*")}, QDir::Dirs);
    const auto validator = VLGitRemoteConnectionValidator::validator();
    for (int check = 0; check < 2; ++check) {
        const auto outcome = validate(*validator, connection);
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->error) << check
                                     << (outcome->error ? outcome->error->debugDescription().toStdString()
                                                        : "");
    }
    EXPECT_EQ(QDir::temp().entryList({QStringLiteral("velto-svn-check-*")}, QDir::Dirs), before);
}

TEST(VLGitRemoteConnectionDoctor, diagnosesWhatToRepairOrLeavesGitsError)
{
    const auto https = VLGitRemoteConnection::remoteConnectionWithRemoteURL("https://me@example.com/app.git");
    const ErrorPtr authentication =
        gitErrorWithCode(VLGitErrorCode::VLGitRemoteAuthenticationError,
                         "fatal: Authentication failed for 'https://example.com/app.git/'");
    EXPECT_FALSE(VLGitRemoteConnectionDoctor::diagnosedErrorWithRemoteConnection(
        *https, gitErrorWithCode(VLGitErrorCode::VLGitRemotePushRejectedError)))
        << "another code";
    EXPECT_FALSE(VLGitRemoteConnectionDoctor::diagnosedErrorWithRemoteConnection(*https, authentication))
        << "a plain URL needs no account, and a wrong password keeps git's text";

    auto service =
        VLGitRemoteConnection::remoteConnectionWithRemoteURL("https://me@example.com/app.git", 1, "uuid");
    // Same URL and same git error as in the undiagnosed case above: only the two further arguments
    // of the connection make the difference.
    const ErrorPtr notConfigured =
        VLGitRemoteConnectionDoctor::diagnosedErrorWithRemoteConnection(*service, authentication);
    ASSERT_TRUE(notConfigured);
    EXPECT_EQ(notConfigured->code(), int(VLGitErrorCode::VLGitRemoteConnectionNotConfiguredError));
    EXPECT_EQ(notConfigured->underlyingError(), authentication) << "git's error is kept";
    // Git's output is carried on the diagnosis itself too, not just on the error beneath it.
    EXPECT_EQ(notConfigured->userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)),
              authentication->userInfo().value(QString::fromLatin1(ZODivCommandErrorOutputErrorKey)));

    // The last case below rests on no file existing at this path.
    const QString keyPath = QDir::temp().filePath(QStringLiteral("velto-doctor-key-that-is-not-there"));
    const auto key = VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
        "git@example.com:app.git", QUrl::fromLocalFile(keyPath));
    const ErrorPtr refused = gitErrorWithCode(VLGitErrorCode::VLGitRemoteAuthenticationError,
                                              "git@example.com: Permission denied (publickey).");
    struct Case {
        QMap<QString, QString> environment;
        VLGitErrorCode code;
    };
    // The connection's key is keyPath in all three cases. With no variable, or with one naming
    // "/elsewhere", the key counts as not configured; with the variable naming keyPath itself, it
    // is configured and the missing file is the fault.
    for (const Case& c : {Case{{}, VLGitErrorCode::VLGitRemoteConnectionPrivateKeyNotConfiguredError},
                          Case{{{"VELTO_PRIVATE_KEY_PATH", "/elsewhere"}},
                               VLGitErrorCode::VLGitRemoteConnectionPrivateKeyNotConfiguredError},
                          Case{{{"VELTO_PRIVATE_KEY_PATH", keyPath}},
                               VLGitErrorCode::VLGitRemoteConnectionPrivateKeyNotFoundError}}) {
        const ErrorPtr diagnosed =
            VLGitRemoteConnectionDoctor::diagnosedErrorWithRemoteConnection(*key, refused, c.environment);
        ASSERT_TRUE(diagnosed);
        EXPECT_EQ(diagnosed->code(), int(c.code));
        // The path reported is the connection's own key, even where the environment names
        // "/elsewhere".
        EXPECT_EQ(
            diagnosed->userInfo().value(QString::fromLatin1(VLGitRemoteConnectionPrivateKeyFilePathErrorKey)),
            keyPath);
    }
}

// A remote on this machine whose folder is gone was never connected to: the reason names its path.
TEST_F(ConnectionValidation, aMissingRepositoryOnThisMachineIsNamedByItsPath)
{
    const QString gone = folders.path("gone.git");
    const auto validator = VLGitRemoteConnectionValidator::validator();
    for (const QString& url : {gone, QUrl::fromLocalFile(gone).toString()}) {
        SCOPED_TRACE(url.toStdString());
        const auto failed = validate(*validator, VLGitRemoteConnection::remoteConnectionWithRemoteURL(url));
        ASSERT_TRUE(failed && failed->error);
        EXPECT_EQ(failed->error->code(), int(VLGitErrorCode::VLGitRemoteRepositoryNotFoundError));
        EXPECT_EQ(failed->error->localizedFailureReason().toStdString(),
                  ("The remote repository was not found at “" + gone +
                   "”. The folder may have been moved or deleted.")
                      .toStdString());
    }
}

// A server that takes the connection and closes it at once (one turning callers away, or no Git
// server on that port) was never logged in to: no connection that worked and broke later.
TEST_F(ConnectionValidation, aServerThatClosesTheConnectionAtOnceWasNeverConnectedTo)
{
    // The reply is only there to satisfy the constructor: connections are closed on arrival, and
    // the last line of the test confirms that no request was ever read.
    LoopbackHTTPServer server([](const LoopbackHTTPServer::Request&) { return LoopbackHTTPServer::Reply(); });
    server.closeConnectionsOnArrival();
    const QString address = QStringLiteral("127.0.0.1:%1/app.git").arg(server.url().port());
    const auto validator = VLGitRemoteConnectionValidator::validator();
    // One port serves both schemes, as the server hangs up before it matters which protocol the
    // caller speaks.
    for (const QString& url : {QStringLiteral("http://") + address, QStringLiteral("ssh://git@") + address}) {
        SCOPED_TRACE(url.toStdString());
        const auto failed = validate(*validator, VLGitRemoteConnection::remoteConnectionWithRemoteURL(url));
        ASSERT_TRUE(failed && failed->error);
        EXPECT_EQ(failed->error->code(), int(VLGitErrorCode::VLGitRemoteConnectionError))
            << failed->error->debugDescription().toStdString();
        EXPECT_TRUE(failed->error->localizedFailureReason().contains(
            QStringLiteral("the server closed the connection before it answered")))
            << failed->error->localizedFailureReason().toStdString();
    }
    EXPECT_TRUE(server.requests().isEmpty());
}

// A proxy that cannot be reached is named as the one at fault: the server behind it was never asked.
// So is one on the server's own host (another port, which curl names just as a redirect's).
TEST_F(ConnectionValidation, aProxyThatCannotBeReachedIsNamedInsteadOfTheServer)
{
    // Nothing is expected to listen on port 1, and names under ".invalid" are reserved never to
    // resolve, which gives one proxy that does not answer and one that is not found. In the last
    // row server and proxy share the host and differ by port alone, so the reason must say 1, not
    // 2.
    const struct {
        const char* url;
        const char* proxy;
        const char* reason;
    } cases[] = {
        {"http://example.com/app.git", "http://127.0.0.1:1", "the proxy at “127.0.0.1:1” did not answer"},
        {"http://example.com/app.git", "http://proxy.nowhere.invalid:3128",
         "the proxy “proxy.nowhere.invalid” could not be found"},
        {"http://127.0.0.1:2/app.git", "http://127.0.0.1:1", "the proxy at “127.0.0.1:1” did not answer"},
    };
    const auto validator = VLGitRemoteConnectionValidator::validator();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.proxy);
        SCOPED_TRACE(c.url);
        const auto connection =
            VLGitRemoteConnection::remoteConnectionWithRemoteURL(QString::fromLatin1(c.url));
        // The proxy belongs to the connection, not to the URL, so a fresh connection is built for
        // each row.
        connection->httpProxyURL = QUrl(QString::fromLatin1(c.proxy));
        const auto failed = validate(*validator, connection);
        ASSERT_TRUE(failed && failed->error);
        EXPECT_EQ(failed->error->code(), int(VLGitErrorCode::VLGitRemoteConnectionError));
        // The expected reasons hold curly quotes and are read as UTF-8; the URLs are plain ASCII,
        // for which Latin-1 does. Only a part of the sentence is compared, leaving the words
        // around it free to change.
        EXPECT_TRUE(failed->error->localizedFailureReason().contains(QString::fromUtf8(c.reason)))
            << failed->error->localizedFailureReason().toStdString();
    }
}

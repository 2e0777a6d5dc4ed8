/*
 * Checks that ZODivErrorClassifier turns the error text of a failed remote command into the right
 * ZODivErrorCode. No git is run and no network is used: each sample text is put into a hand-made
 * GitRunResult and passed on with one fixed request. Since the request and the exit status stay
 * the same, the text alone decides the code that is expected.
 */
#include "Error.h"
#include "GitRunner.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"

#include <gtest/gtest.h>

// git's, ssh's and curl's wordings of a remote that refuses or cannot be reached.
TEST(ZODivErrorClassifier, recognisesRemoteFailuresFromGitsMessages)
{
    struct Case {
        const char* output;
        ZODivErrorCode code;
    };
    // The line "Could not read from remote repository" stands in samples with different codes, so
    // it cannot decide by itself: the more specific line before it does. Some samples end their
    // lines with "\r\n" as ssh does, so matching must not depend on a bare line feed. The last
    // sample fits no known wording and falls back to CommandFailed.
    const Case cases[] = {
        {"fatal: Authentication failed for 'https://example.com/app.git/'",
         ZODivErrorCode::RemoteAuthentication},
        {"fatal: could not read Password for 'https://me@example.com': No such device or address",
         ZODivErrorCode::RemoteAuthentication},
        {"fatal: could not read Username for 'https://example.com': terminal prompts disabled",
         ZODivErrorCode::RemoteAuthentication},
        {"git@example.com: Permission denied (publickey).\r\nfatal: Could not read from remote repository.",
         ZODivErrorCode::RemoteAuthentication},
        {"Host key verification failed.\r\nfatal: Could not read from remote repository.",
         ZODivErrorCode::RemoteConnection},
        {"ssh: connect to host 127.0.0.1 port 1: Connection refused", ZODivErrorCode::RemoteConnection},
        {"ssh: connect to host 10.0.0.1 port 22: No route to host", ZODivErrorCode::RemoteConnection},
        {"fatal: unable to access 'https://nowhere.invalid/': Could not resolve host: nowhere.invalid",
         ZODivErrorCode::RemoteConnection},
        {"remote: Repository not found.\nfatal: repository 'https://example.com/x.git/' not found",
         ZODivErrorCode::RemoteRepositoryNotFound},
        {"fatal: '/srv/none.git' does not appear to be a git repository",
         ZODivErrorCode::RemoteRepositoryNotFound},
        // A server that closed the connection before its greeting was never logged in to; one
        // that had answered and broke later is the synchronization error.
        {"kex_exchange_identification: Connection closed by remote host\r\nConnection closed by 127.0.0.1 "
         "port 22\r\nfatal: Could not read from remote repository.",
         ZODivErrorCode::RemoteConnection},
        {"ssh_exchange_identification: Connection closed by remote host\r\nfatal: Could not read from "
         "remote repository.",
         ZODivErrorCode::RemoteConnection},
        {"fatal: unable to access 'https://example.com/app.git/': Empty reply from server",
         ZODivErrorCode::RemoteConnection},
        {"Connection to example.com closed by remote host.\r\nfatal: the remote end hung up unexpectedly",
         ZODivErrorCode::RemoteSynchronization},
        {"error: RPC failed; curl 56 Recv failure: Connection reset by peer\nfatal: expected flush after ref "
         "listing",
         ZODivErrorCode::RemoteSynchronization},
        {"error: something else went wrong", ZODivErrorCode::CommandFailed},
    };
    GitRunRequest request;
    // A command that talks to a remote, as the samples would come from; its URL need not agree
    // with the host in a sample.
    request.arguments = {"ls-remote", "--heads", "--", "https://example.com/app.git"};
    for (const Case& c : cases) {
        GitRunResult result;
        // The run must count as started and ended with a failure, so that the classifier looks at
        // the message and not at a git that could not be launched. 128 is the status git uses for
        // its fatal errors.
        result.started = true;
        result.exitStatus = 128;
        result.standardError = c.output;
        const ErrorPtr error = ZODivErrorClassifier::errorForRun(request, result);
        // Stops before the next line reads the code through the pointer.
        ASSERT_TRUE(error) << c.output;
        EXPECT_EQ(error->code(), int(c.code)) << c.output;
    }
}

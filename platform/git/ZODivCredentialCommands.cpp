/*
 * Talks to git's credential helpers by writing "key=value" lines to the standard input of `git
 * credential` and reading such lines back. The public calls first refuse values that would break
 * the line format, then hand their text to run, which starts git outside any repository. A second
 * thread watches the time and cancels the run through a shared token when it takes too long.
 */
#include "ZODivCredentialCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivConfig.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include <QThread>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ZODivCredentialCommands {
namespace {

ErrorPtr invalidArgumentError()
{
    return Error::make(
        QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
        {{QString::fromLatin1(ErrorFailureReasonKey),
          QStringLiteral("Credentials with a line break or a NUL character cannot be given to git.")}});
}

// Ends the run when the helper has not answered in time.
class Deadline {
public:
    // The wait answers false only if the time is up and the run is still not marked finished;
    // waking early without reason just resumes it.
    Deadline(std::shared_ptr<GitCancellationToken> token, std::chrono::milliseconds timeout)
        : m_thread([this, token, timeout] {
            std::unique_lock lock(m_mutex);
            if (!m_done.wait_for(lock, timeout, [this] { return m_finished; }))
                token->cancel();
        })
    {
    }
    // The flag changes under the mutex, so the change cannot fall between the watcher's check and
    // its wait and be missed. The join is required: the thread uses this object's members, and
    // destroying a joinable std::thread ends the program.
    ~Deadline()
    {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    // Declared last because the thread starts during construction and uses the members above,
    // which must exist by then.
    std::thread m_thread;
};

// Success may come with empty output, so callers test whether there is a value, not whether it
// holds text.
std::optional<QByteArray> run(const QString& action, QByteArray input, std::chrono::milliseconds timeout,
                              ErrorPtr* error)
{
    // No helper may ask anybody: an askpass program of the user's, or Velto's, would open a prompt.
    GitRunRequest request = ZODivRepositoryCommand::requestOutsideRepositories(
        {QStringLiteral("-c"), QStringLiteral("core.askPass="), QStringLiteral("credential"), action});
    request.environment = {{QStringLiteral("GIT_ASKPASS"), QString()},
                           {QStringLiteral("SSH_ASKPASS"), QString()}};
    request.standardInput = input;
    input.fill('\0');
    request.cancellationToken = GitCancellationToken::make();
    GitRunResult result;
    {
        // Leaving the block wakes and joins the watcher before the result is read. An answer after
        // 200 ms thus does not wait out a timeout of 10 seconds.
        const Deadline deadline(request.cancellationToken, timeout);
        result = GitRunner::run(request);
    }
    // git needs the input until the run ends, so it is overwritten only now, and before the
    // request goes to the error classifier.
    request.standardInput->fill('\0');
    if (!result.succeeded()) {
        setError(error, ZODivErrorClassifier::errorForRun(request, result));
        result.standardOutput.fill('\0');
        return std::nullopt;
    }
    return std::move(result.standardOutput);
}

// Does not check the value; callers must have passed it through isAcceptableValue.
QByteArray line(const char* key, const QString& value)
{
    return QByteArray(key) + '=' + value.toUtf8() + '\n';
}

QUrl withoutUser(QUrl url)
{
    url.setUserInfo(QString());
    return url;
}

} // namespace

bool isAcceptableValue(const QString& value)
{
    // The protocol ends a value at the line break, so "x\nhost=y" would be read as a value and a
    // second key.
    return !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')) &&
           !value.contains(QChar(u'\0'));
}

std::optional<QStringList> configuredHelpers(ErrorPtr* error)
{
    // ".*" may match nothing, so the pattern finds "credential.helper" as well as the keys with a
    // URL in the middle.
    const std::optional<QByteArray> output = ZODivConfig::outputOfRegexpRun(
        ZODivRepositoryCommand::requestOutsideRepositories({QStringLiteral("config"), QStringLiteral("-z"),
                                                            QStringLiteral("--get-regexp"),
                                                            QStringLiteral("^credential\\..*helper$")}),
        error);
    if (!output)
        return std::nullopt;
    QStringList helpers;
    for (const auto& [key, helper] : ZODivConfig::entriesFromListOutput(*output))
        helpers.append(helper);
    return helpers;
}

std::optional<Credentials> fill(const QUrl& url, ErrorPtr* error, std::chrono::milliseconds timeout)
{
    const QString text = url.toString(QUrl::FullyEncoded);
    if (!isAcceptableValue(text)) {
        setError(error, invalidArgumentError());
        return std::nullopt;
    }
    auto output = run(QStringLiteral("fill"), line("url", text), timeout, error);
    if (!output)
        return std::nullopt;
    Credentials credentials;
    // Both prefixes are 9 characters long. Cutting by length keeps later equals signs:
    // "password=a=b" gives "a=b". Other lines are skipped, and a field that git did not send stays
    // empty.
    for (const QByteArray& entry : output->split('\n')) {
        if (entry.startsWith("username="))
            credentials.username = QString::fromUtf8(entry.mid(9));
        else if (entry.startsWith("password="))
            credentials.password = QString::fromUtf8(entry.mid(9));
    }
    // The decoded strings hold their own text, so overwriting the raw answer leaves the result
    // intact.
    output->fill('\0');
    return credentials;
}

bool approve(const QUrl& url, const QString& username, const QString& password, ErrorPtr* error,
             std::chrono::milliseconds timeout)
{
    const QString text = withoutUser(url).toString(QUrl::FullyEncoded);
    // All three values are checked before git is started, so a refused one stores nothing.
    if (!isAcceptableValue(text) || !isAcceptableValue(username) || !isAcceptableValue(password)) {
        setError(error, invalidArgumentError());
        return false;
    }
    QByteArray input = line("url", text) + line("username", username) + line("password", password);
    const bool approved = run(QStringLiteral("approve"), input, timeout, error).has_value();
    // run received its own QByteArray, so the text built here has to be overwritten here.
    input.fill('\0');
    return approved;
}

bool reject(const QUrl& url, ErrorPtr* error, std::chrono::milliseconds timeout)
{
    const QString text = url.toString(QUrl::FullyEncoded);
    if (!isAcceptableValue(text)) {
        setError(error, invalidArgumentError());
        return false;
    }
    // The user stays in the URL, if it has one, which narrows what the helpers are told to forget.
    return run(QStringLiteral("reject"), line("url", text), timeout, error).has_value();
}

} // namespace ZODivCredentialCommands

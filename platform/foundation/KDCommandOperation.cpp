/*
 * Runs a program to its end in a QProcess local to the calling thread and reports output, exit
 * status and error. run collects these in a Result of its own; execute then publishes them under
 * m_outputMutex, which the getters also take, so other threads may read them. The standard input
 * is used up by a run: it is wiped after being written or when the launch fails.
 */
#include "KDCommandOperation.h"

#include <QProcess>

namespace {

// The longest wait between two looks at the cancelled flag, and so roughly the delay before a
// cancelled program is killed.
constexpr int CancellationPollMilliseconds = 50;

ErrorPtr commandError(KDCommandOperationErrorCode code, const QString& description, QVariantMap userInfo = {})
{
    // Inserted last, so it replaces a description already in the given user info.
    userInfo.insert(QString::fromLatin1(ErrorDescriptionKey), description);
    return Error::make(QString::fromLatin1(KDCommandOperationErrorDomain), int(code), std::move(userInfo));
}

// Overwrites the bytes in place before letting them go, so the secret leaves no copy behind.
void wipe(QByteArray& bytes)
{
    if (bytes.isEmpty()) {
        bytes = QByteArray();
        return;
    }
    // volatile keeps the compiler from dropping writes to a buffer that is about to be released.
    volatile char* data = bytes.data();
    for (qsizetype index = 0; index < bytes.size(); ++index)
        data[index] = 0;
    bytes = QByteArray();
}

} // namespace

KDCommandOperation::KDCommandOperation(QString executablePath, QStringList arguments,
                                       QString workingDirectoryPath)
    : m_executablePath(std::move(executablePath))
    , m_arguments(std::move(arguments))
    , m_workingDirectoryPath(std::move(workingDirectoryPath))
{
}

QByteArray KDCommandOperation::standardOutput() const
{
    std::lock_guard lock(m_outputMutex);
    return m_standardOutput;
}

QByteArray KDCommandOperation::standardError() const
{
    std::lock_guard lock(m_outputMutex);
    return m_standardError;
}

std::optional<int> KDCommandOperation::exitStatus() const
{
    std::lock_guard lock(m_outputMutex);
    return m_exitStatus;
}

KDCommandOperation::Result KDCommandOperation::run(const QStringList& arguments) const
{
    Result result;
    QProcess process;
    process.setProgram(m_executablePath);
    process.setArguments(arguments);
    if (!m_workingDirectoryPath.isEmpty())
        process.setWorkingDirectory(m_workingDirectoryPath);
    if (m_environment)
        process.setProcessEnvironment(*m_environment);
    // Null and empty differ: null input connects the program to the null device, while an empty
    // but non-null array opens a pipe that is closed without data. As wipe leaves a null array, a
    // later run has no input.
    const bool writesInput = !m_standardInput.isNull();
    if (!writesInput)
        process.setStandardInputFile(QProcess::nullDevice());
    process.start(writesInput ? QIODevice::ReadWrite : QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        wipe(m_standardInput);
        result.error = commandError(
            KDCommandOperationErrorCode::LaunchFailed,
            QStringLiteral("Could not run “%1”: %2").arg(m_executablePath, process.errorString()));
        return result;
    }
    if (writesInput) {
        process.write(m_standardInput);
        process.waitForBytesWritten(-1);
        // Gives the program its end of input; one that reads until then would otherwise never
        // finish.
        process.closeWriteChannel();
        wipe(m_standardInput);
    }
    // QProcess belongs to this thread, so cancellation is noticed by polling rather than from cancel().
    while (!process.waitForFinished(CancellationPollMilliseconds) &&
           process.state() != QProcess::NotRunning) {
        // waitForFinished also returns false for a process that has already ended, hence the state
        // test in the loop condition.
        if (isCancelled()) {
            process.kill();
            // Waits for the killed process to end, so that the status and output read below are
            // final.
            process.waitForFinished(-1);
            break;
        }
    }
    const bool crashed = process.exitStatus() == QProcess::CrashExit;
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    // A crashed program has no meaningful exit code, so the status stays empty, which counts as a
    // failure below.
    if (!crashed)
        result.exitStatus = process.exitCode();
    QVariantMap userInfo{{QStringLiteral("standardError"), QString::fromLocal8Bit(result.standardError)}};
    // Tested before the status, because a killed program also looks crashed. A cancel that arrives
    // after a normal end is reported as Cancelled too, with output and status still filled in.
    if (isCancelled()) {
        result.error = commandError(KDCommandOperationErrorCode::Cancelled,
                                    QStringLiteral("“%1” was cancelled.").arg(m_executablePath), userInfo);
    } else if (!result.exitStatus || *result.exitStatus != 0) {
        // A crash is stored as -1 here while the message says "(crashed)"; an exit code of 3
        // appears as 3 in both.
        userInfo.insert(QStringLiteral("exitStatus"), result.exitStatus.value_or(-1));
        const QString status =
            result.exitStatus ? QString::number(*result.exitStatus) : QStringLiteral("(crashed)");
        result.error = commandError(
            KDCommandOperationErrorCode::Failed,
            QStringLiteral("“%1” failed with exit status %2.").arg(m_executablePath, status), userInfo);
    }
    return result;
}

void KDCommandOperation::execute()
{
    Result result = run(m_arguments);
    {
        // Held only for the assignments, not while the program runs, so the getters never wait for
        // it to end.
        std::lock_guard lock(m_outputMutex);
        m_standardOutput = result.standardOutput;
        m_standardError = result.standardError;
        m_exitStatus = result.exitStatus;
    }
    if (result.error)
        setError(result.error);
}

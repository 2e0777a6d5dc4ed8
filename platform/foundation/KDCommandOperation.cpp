#include "KDCommandOperation.h"

#include <QProcess>

namespace {

constexpr int CancellationPollMilliseconds = 50;

ErrorPtr commandError(KDCommandOperationErrorCode code, const QString& description, QVariantMap userInfo = {})
{
    userInfo.insert(QString::fromLatin1(ErrorDescriptionKey), description);
    return Error::make(QString::fromLatin1(KDCommandOperationErrorDomain), int(code), std::move(userInfo));
}

} // namespace

KDCommandOperation::KDCommandOperation(QString executablePath, QStringList arguments, QString workingDirectoryPath)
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

void KDCommandOperation::execute()
{
    QProcess process;
    process.setProgram(m_executablePath);
    process.setArguments(m_arguments);
    if (!m_workingDirectoryPath.isEmpty())
        process.setWorkingDirectory(m_workingDirectoryPath);
    process.start(QIODevice::ReadOnly);
    if (!process.waitForStarted(-1)) {
        setError(commandError(KDCommandOperationErrorCode::LaunchFailed,
                              QStringLiteral("Could not run “%1”: %2").arg(m_executablePath, process.errorString())));
        return;
    }
    process.closeWriteChannel();
    // QProcess belongs to this thread, so cancellation is noticed by polling rather than from cancel().
    while (!process.waitForFinished(CancellationPollMilliseconds)) {
        if (process.state() == QProcess::NotRunning)
            break;
        if (isCancelled()) {
            process.kill();
            process.waitForFinished(-1);
            break;
        }
    }
    const bool crashed = process.exitStatus() == QProcess::CrashExit;
    {
        std::lock_guard lock(m_outputMutex);
        m_standardOutput = process.readAllStandardOutput();
        m_standardError = process.readAllStandardError();
        if (!crashed)
            m_exitStatus = process.exitCode();
    }
    QVariantMap userInfo{{QStringLiteral("standardError"), QString::fromLocal8Bit(standardError())}};
    if (isCancelled()) {
        setError(commandError(KDCommandOperationErrorCode::Cancelled,
                              QStringLiteral("“%1” was cancelled.").arg(m_executablePath), userInfo));
    } else if (crashed || process.exitCode() != 0) {
        userInfo.insert(QStringLiteral("exitStatus"), crashed ? -1 : process.exitCode());
        setError(commandError(KDCommandOperationErrorCode::Failed,
                              QStringLiteral("“%1” failed with exit status %2.")
                                  .arg(m_executablePath)
                                  .arg(crashed ? QStringLiteral("(crashed)") : QString::number(process.exitCode())),
                              userInfo));
    }
}

#pragma once

#include "KDOperation.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

inline constexpr char KDCommandOperationErrorDomain[] = "KDCommandOperationErrorDomain";

enum class KDCommandOperationErrorCode {
    LaunchFailed = 1,
    Failed = 2, // a non-zero exit status or a crash
    Cancelled = 3,
};

// Runs one executable with an argv (never a shell) and ends when the process has ended.
// A failure to start, a crash or a non-zero exit status becomes the operation's error, which
// carries the exit status and standard error. Cancelling kills the process.
class KDCommandOperation : public KDOperation {
public:
    KDCommandOperation(QString executablePath, QStringList arguments, QString workingDirectoryPath = {});

    const QString& executablePath() const { return m_executablePath; }
    const QStringList& arguments() const { return m_arguments; }
    const QString& workingDirectoryPath() const { return m_workingDirectoryPath; }

    // Set before the operation starts. The environment replaces the inherited one; the standard
    // input (a secret, often) is written once, then wiped, and never reaches an error or a log.
    // Without one the command reads /dev/null.
    void setEnvironment(const QProcessEnvironment& environment) { m_environment = environment; }
    void setStandardInput(QByteArray input) { m_standardInput = std::move(input); }

    // Readable once the operation has finished.
    QByteArray standardOutput() const;
    QByteArray standardError() const;
    std::optional<int> exitStatus() const;

protected:
    struct Result {
        ErrorPtr error;
        std::optional<int> exitStatus; // none when the command did not start or crashed
        QByteArray standardOutput;
        QByteArray standardError;
    };
    // Runs the executable with these arguments in the working directory; cancellation kills it.
    Result run(const QStringList& arguments) const;
    void execute() override;

private:
    const QString m_executablePath;
    const QStringList m_arguments;
    const QString m_workingDirectoryPath;
    std::optional<QProcessEnvironment> m_environment;
    mutable QByteArray m_standardInput;
    mutable std::mutex m_outputMutex;
    QByteArray m_standardOutput;
    QByteArray m_standardError;
    std::optional<int> m_exitStatus;
};

/*
 * Keeps a copy of the shipped tool in the user's home and compares its version with the
 * application's. The version check starts the installed program and may wait for it, so it runs on
 * the controller's serial queue; installing, updating and removing run on the caller's thread.
 * Failures of these reach the caller as one kind of error, built by installationError() from a
 * path and a reason.
 */
#include "VLCommandLineToolController.h"

#include "HelperProgramLocator.h"
#include "OperationQueue.h"
#include "VLAppErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QVersionNumber>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

const QString ToolName = QStringLiteral("gitvelto");

ErrorPtr installationError(const QString& path, const QString& reason)
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationCommandLineUtilityInstallationError,
        {{QString::fromLatin1(ErrorFilePathKey), path},
         {QString::fromLatin1(ErrorFailureReasonKey), reason},
         {QString::fromLatin1(ErrorRecoverySuggestionKey), reason}});
}

// Runs the tool with one argument and gives its trimmed output. A tool that does not start, takes
// longer than ten seconds, crashes, exits with another code than 0 or prints nothing gives none.
std::optional<QString> outputOfTool(const QString& path, const QString& argument)
{
    QProcess process;
    process.start(path, {argument});
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // After a timeout the process still runs. It is killed and waited for here, so that the
        // QProcess is not destroyed with a running child.
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    const QString output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return output.isEmpty() ? std::nullopt : std::optional<QString>(output);
}

} // namespace

VLCommandLineToolController& VLCommandLineToolController::sharedController()
{
    static VLCommandLineToolController controller;
    return controller;
}

VLCommandLineToolController::VLCommandLineToolController()
    : m_queue(OperationQueue::serialQueue(QStringLiteral("CommandLineTool.Queue")))
{
}

QUrl VLCommandLineToolController::installationFileURL() const
{
    return QUrl::fromLocalFile(QDir(QDir::homePath()).filePath(QStringLiteral(".local/bin/") + ToolName));
}

QString VLCommandLineToolController::shippedToolPath() const
{
    // Falls back to the application's own folder when the locator finds nothing. The path is not
    // checked there; a missing file shows when installCommandLineTool() opens it.
    return HelperProgramLocator::pathOfHelperProgram(ToolName).value_or(
        QDir(QCoreApplication::applicationDirPath()).filePath(ToolName));
}

bool VLCommandLineToolController::isCommandLineToolInstalled() const
{
    const QFileInfo info(installationFileURL().toLocalFile());
    // A file without the execute permission counts as not installed, so the version check never
    // tries to run it.
    return info.isFile() && info.isExecutable();
}

QString VLCommandLineToolController::versionStringOfToolAtPath(const QString& path)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    const auto buildNumber = outputOfTool(path, QStringLiteral("--build-number"));
    // Only a bare number is accepted, so a program that answers the option with other text is
    // turned away before it is run a second time. With "7" here and "1.4" for the version the
    // result is "1.4.7".
    if (!buildNumber || !digits.match(*buildNumber).hasMatch())
        return {};
    const auto version = outputOfTool(path, QStringLiteral("-v"));
    return version ? *version + QLatin1Char('.') + *buildNumber : QString();
}

void VLCommandLineToolController::checkCommandLineToolVersionWithCompletionHandler(
    std::function<void(bool needsUpdate)> completionHandler)
{
    if (!isCommandLineToolInstalled()) {
        completionHandler(false);
        return;
    }
    const QString installed = installationFileURL().toLocalFile();
    // The path is captured by value because the block can run after this method has returned. The
    // two program runs behind the version string can take ten seconds each. A handler that touches
    // the user interface has to go back to the main thread itself.
    m_queue->performBlock([installed, completionHandler = std::move(completionHandler)] {
        const QVersionNumber installedVersion =
            QVersionNumber::fromString(versionStringOfToolAtPath(installed));
        const QVersionNumber shippedVersion =
            QVersionNumber::fromString(QStringLiteral(VELTO_VERSION "." VELTO_BUILD_NUMBER));
        // Versions compare number by number, so 1.9.7 is older than 1.10.2. An empty or unreadable
        // version string gives a null version, which counts as outdated and so offers a fresh
        // copy.
        completionHandler(installedVersion.isNull() || installedVersion < shippedVersion);
    });
}

bool VLCommandLineToolController::installCommandLineTool(ErrorPtr* error)
{
    const QString target = installationFileURL().toLocalFile();
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        setError(error, installationError(folder, QCoreApplication::translate("VLCommandLineToolController",
                                                                              "The folder “%1” could not be "
                                                                              "created.")
                                                      .arg(QDir::toNativeSeparators(folder))));
        return false;
    }
    QFile shipped(shippedToolPath());
    if (!shipped.open(QIODevice::ReadOnly)) {
        setError(error, installationError(shipped.fileName(), shipped.errorString()));
        return false;
    }
    // Written beside the target and renamed over it, so that the tool is never missing or partial.
    QTemporaryFile temporary(QDir(folder).filePath(QStringLiteral(".gitvelto-XXXXXX")));
    // A short write counts as a failure, and flush() brings out errors of buffered data before the
    // rename. A temporary file is created for its owner alone, so the permissions are set to 0755,
    // without which the tool could not be run.
    if (!temporary.open() || temporary.write(shipped.readAll()) != shipped.size() || !temporary.flush() ||
        !temporary.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                  QFileDevice::ExeOther)) {
        setError(error, installationError(temporary.fileName(), temporary.errorString()));
        return false;
    }
    temporary.close();
    // rename() replaces an existing target in one step only within one file system, which is why
    // the temporary file was made in the target's own folder.
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        setError(error, installationError(target, QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }
    // Left on until now, so that each failure above deletes the temporary file on return. From
    // here on its name belongs to nothing of ours.
    temporary.setAutoRemove(false);
    return true;
}

bool VLCommandLineToolController::updateCommandLineTool(ErrorPtr* error)
{
    return installCommandLineTool(error);
}

bool VLCommandLineToolController::uninstallCommandLineTool(ErrorPtr* error)
{
    QFile installed(installationFileURL().toLocalFile());
    // A tool that is already gone counts as removed.
    if (!installed.exists() || installed.remove())
        return true;
    setError(error, installationError(installed.fileName(), installed.errorString()));
    return false;
}

#include "ZODivExternalToolRun.h"

#include "Error.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace {

const QString FolderPrefix = QStringLiteral("velto-tool-");

void removeLeftoverFolders()
{
    const QDir location(ZODivExternalToolRun::temporaryFoldersLocation());
    for (const QString& name :
         location.entryList({FolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isNumber = false;
        const pid_t pid =
            pid_t(name.mid(FolderPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&isNumber));
        if (isNumber && pid != getpid() && kill(pid, 0) != 0 && errno == ESRCH)
            QDir(location.filePath(name)).removeRecursively();
    }
}

} // namespace

QString ZODivExternalToolRun::temporaryFoldersLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

std::optional<GitRunResult>
ZODivExternalToolRun::run(const ZODivRepository& repository, const GitArguments& arguments,
                          const std::shared_ptr<GitCancellationToken>& cancellationToken, ErrorPtr* error)
{
    removeLeftoverFolders();
    static std::atomic<int> counter = 0;
    const QString folder = QDir(temporaryFoldersLocation())
                               .filePath(FolderPrefix + QString::number(getpid()) + QLatin1Char('-') +
                                         QString::number(++counter));
    if (!QDir().mkpath(folder) ||
        !QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        setError(error,
                 Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                             {{QString::fromLatin1(ErrorFailureReasonKey),
                               QCoreApplication::translate("ZODivExternalToolRun",
                                                           "No private temporary folder could be made at %1.")
                                   .arg(folder)}}));
        return std::nullopt;
    }
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    if (!request) {
        QDir(folder).removeRecursively();
        return std::nullopt;
    }
    request->standardInput.reset();
    request->environment.insert(QStringLiteral("TMPDIR"), folder);
    request->cancellationToken = cancellationToken;
    GitRunResult result = GitRunner::run(*request);
    QDir(folder).removeRecursively();
    if (!result.started || result.cancelled) {
        setError(error, ZODivErrorClassifier::errorForRun(*request, result));
        return std::nullopt;
    }
    return result;
}

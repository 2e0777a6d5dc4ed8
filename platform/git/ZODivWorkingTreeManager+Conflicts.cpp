#include "ZODivWorkingTreeManager.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"

#include <QDir>
#include <QFile>

namespace {

// checkout-index reads plain file names, never pathspecs, NUL-separated.
// A prefix puts the files below another folder.
GitArguments checkoutIndexArguments(const QList<QByteArray>& filePaths, unsigned stage,
                                    const QString& prefix = {})
{
    GitArguments arguments{QStringLiteral("checkout-index"), QStringLiteral("-f"), QStringLiteral("-q"),
                           QStringLiteral("--stage=%1").arg(stage)};
    arguments.addIf(!prefix.isEmpty(), QStringLiteral("--prefix=") + prefix)
        .add(QStringList{QStringLiteral("-z"), QStringLiteral("--stdin")})
        .setStandardInput(GitArguments::nulSeparated(filePaths));
    return arguments;
}

bool isValidStage(unsigned stage, ErrorPtr* error)
{
    if (stage >= 1 && stage <= 3)
        return true;
    setError(error,
             Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::InvalidArgument),
                         {{QString::fromLatin1(ErrorFailureReasonKey), QStringLiteral("No such stage.")}}));
    return false;
}

} // namespace

bool ZODivWorkingTreeManager::checkoutStageOfFiles(const QList<QByteArray>& filePaths, unsigned stage,
                                                   ErrorPtr* error) const
{
    if (!isValidStage(stage, error))
        return false;
    if (filePaths.isEmpty())
        return true;
    return run(checkoutIndexArguments(filePaths, stage), error);
}

bool ZODivWorkingTreeManager::checkoutConflictOfFiles(const QList<QByteArray>& filePaths,
                                                      ErrorPtr* error) const
{
    return runWithPathspecs({QStringLiteral("checkout"), QStringLiteral("-q"), QStringLiteral("-m")},
                            filePaths, error);
}

std::optional<QList<QByteArray>>
ZODivWorkingTreeManager::saveStageOfFiles(const QList<QByteArray>& filePaths, unsigned stage,
                                          const QString& destinationFolderPath, ErrorPtr* error) const
{
    if (!isValidStage(stage, error))
        return std::nullopt;
    if (filePaths.isEmpty())
        return QList<QByteArray>();
    const QString folder = QDir::cleanPath(QDir(destinationFolderPath).absolutePath());
    if (!run(checkoutIndexArguments(filePaths, stage, folder + QLatin1Char('/')), error))
        return std::nullopt;
    QList<QByteArray> written;
    for (const QByteArray& path : filePaths)
        written.append(QFile::encodeName(folder) + '/' + path);
    return written;
}

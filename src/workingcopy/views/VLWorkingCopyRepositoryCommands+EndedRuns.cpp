#include "VLWorkingCopyRepositoryCommands.h"

#include "Assert.h"
#include "Error.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"
#include "ZODivEndedAloneRecord.h"
#include "ZODivError.h"
#include "ZODivMergeSafeguard.h"

#include <QCoreApplication>

void VLWorkingCopyRepositoryCommands::presentRunsEndedUnfinished()
{
    VL_ASSERT_MAIN_THREAD();
    // A small file read and removed, as the window shows: no git runs.
    const QUrl gitDirectory = repository()->gitDirectoryURL();
    if (!gitDirectory.isLocalFile())
        return;
    QStringList runs = ZODivEndedAloneRecord::take(gitDirectory.toLocalFile());
    // A merge's git ended before its commit is told by the merge's own record, which puts it back in
    // progress: discarding what it left, as said below, would take the user's own changes with it.
    if (ZODivMergeSafeguard::mayBeIn(gitDirectory.toLocalFile()))
        runs.removeIf([](const QString& run) {
            return run == QLatin1String("git merge") || run == QLatin1String("git pull");
        });
    if (runs.isEmpty())
        return;
    QStringList named;
    for (const QString& run : runs)
        named.append(QStringLiteral("“%1”").arg(run));
    const QString reason =
        QCoreApplication::translate(
            "VLGitRepositoryController",
            "Velto ended while %1 %2 changing the files of this working copy, and a minute later git "
            "still had not finished, so it was stopped. Some files may not have their new contents yet "
            "(files that Git LFS keeps may still be their pointers), and the branch and the index may "
            "not have moved with them, so that the files git had already changed show as local "
            "changes. Look over those before you go on: discarding the ones you did not make, then "
            "running the command again, finishes it.")
            .arg(named.join(QStringLiteral(", ")),
                 runs.size() == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    presentError(VLGitErrors::appGitErrorWithZODivError(
        Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::RunEndedUnfinished),
                    {{QString::fromLatin1(ErrorFailureReasonKey), reason},
                     {QString::fromLatin1(ZODivCommandErrorOutputErrorKey), reason}})));
}

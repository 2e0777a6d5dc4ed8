/*
 * Runs git with an external tool inside a fresh private folder, which serves as TMPDIR and holds
 * git's two output files and, when a file is given, a claim on that file. run() checks and writes
 * the claim under one mutex, then blocks in GitRunner::run until git ends or the run is let go.
 * Claims lie on disk, where runs of other processes find them too, while the let-go tokens lie in
 * memory and reach this process's runs alone. Once made, the folder is removed on every way out
 * but one: a run let go leaves it to the tool.
 */
#include "ZODivExternalToolRun.h"

#include "Error.h"
#include "PrivateTemporaryFolders.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRepositoryCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <mutex>
#include <set>

namespace {

const PrivateTemporaryFolders& toolFolders()
{
    // Initialised once, on first use, even when several threads arrive together.
    static const PrivateTemporaryFolders folders(QStringLiteral("velto-tool-"));
    return folders;
}

// The let-go tokens of the runs going now.
std::mutex runningMutex;
std::set<std::shared_ptr<GitCancellationToken>> runningLetGoTokens;

// Serialises this process's checks for a held file with the claims that follow them.
std::mutex claimMutex;
const QString claimFileName = QStringLiteral("claimed-file");

// What a run on the file of the repository claims, in its folder.
QByteArray claim(const ZODivRepository& repository, const QString& filePath)
{
    const QString top = QFileInfo(repository.path()).canonicalFilePath();
    // The canonical path gives a repository reached through a symbolic link the same claim; it is
    // empty for a path that does not exist, hence the fallback. No path can contain the NUL, so
    // "/a" with "b/c" and "/a/b" with "c" stay different claims.
    return (top.isEmpty() ? repository.path() : top).toUtf8() + '\0' + filePath.toUtf8();
}

bool isClaimed(const QByteArray& claim)
{
    for (const QString& folder : toolFolders().foldersInUse()) {
        QFile file(QDir(folder).filePath(claimFileName));
        // Reading one byte more than the claim tells a longer one apart: for a claim of 10 bytes,
        // a file of 12 yields 11 and does not match. A folder without a claim file fails to open
        // and is passed over.
        if (file.open(QIODevice::ReadOnly) && file.read(claim.size() + 1) == claim)
            return true;
    }
    return false;
}

bool writeClaim(const QString& folder, const QByteArray& claim, QString* failureReason)
{
    // QSaveFile puts the file in place only at commit(), so a reader finds a whole claim or none.
    QSaveFile file(QDir(folder).filePath(claimFileName));
    if (file.open(QIODevice::WriteOnly) && file.write(claim) == claim.size() && file.commit())
        return true;
    *failureReason = file.errorString();
    return false;
}

ErrorPtr alreadyOpenError(const QString& filePath)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                       {{QString::fromLatin1(ErrorFailureReasonKey),
                         QCoreApplication::translate("ZODivExternalToolRun",
                                                     "“%1” is already open in a tool. Close that tool "
                                                     "before you open the file again.")
                             .arg(filePath)}});
}

// Also used when the folder was made but its output files or claim could not be written.
ErrorPtr noFolderError(const QString& failureReason)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                       {{QString::fromLatin1(ErrorFailureReasonKey),
                         QCoreApplication::translate("ZODivExternalToolRun",
                                                     "No private temporary folder could be made in %1: %2.")
                             .arg(PrivateTemporaryFolders::location(), failureReason)}});
}

} // namespace

void ZODivExternalToolRun::removeLeftoverFolders()
{
    toolFolders().removeLeftoverFolders();
}

void ZODivExternalToolRun::letGoOfRunningTools()
{
    // The tokens stay in the set; each run takes out its own once GitRunner::run returns.
    std::lock_guard lock(runningMutex);
    for (const std::shared_ptr<GitCancellationToken>& token : runningLetGoTokens)
        token->cancel();
}

std::optional<GitRunResult>
ZODivExternalToolRun::run(const ZODivRepository& repository, const GitArguments& arguments,
                          const std::function<bool(const GitRunResult&)>& isFailure,
                          const std::shared_ptr<GitCancellationToken>& cancellationToken, ErrorPtr* error,
                          const QString& filePath)
{
    toolFolders().removeLeftoverFolders();
    std::unique_lock claiming(claimMutex, std::defer_lock);
    const QByteArray fileClaim = filePath.isEmpty() ? QByteArray() : claim(repository, filePath);
    if (!fileClaim.isEmpty()) {
        // Held from this check until the claim is written: otherwise two threads could both find
        // the file free. The early returns release it through the destructor.
        claiming.lock();
        if (isClaimed(fileClaim)) {
            setError(error, alreadyOpenError(filePath));
            return std::nullopt;
        }
    }
    QString failureReason;
    const std::optional<QString> made = toolFolders().makeFolder(&failureReason);
    if (!made) {
        setError(error, noFolderError(failureReason));
        return std::nullopt;
    }
    const QString& folder = *made;
    const std::unique_ptr<QFile> output =
        PrivateTemporaryFolders::makeInUseFile(folder, QStringLiteral("output"), &failureReason);
    const std::unique_ptr<QFile> errors =
        output ? PrivateTemporaryFolders::makeInUseFile(folder, QStringLiteral("errors"), &failureReason)
               : nullptr;
    // `errors` is null when either output file could not be made, so one test covers both.
    if (!errors || (!fileClaim.isEmpty() && !writeClaim(folder, fileClaim, &failureReason))) {
        PrivateTemporaryFolders::removeWithoutFollowingLinks(folder);
        setError(error, noFolderError(failureReason));
        return std::nullopt;
    }
    // The locked files hold the claim from here on.
    if (claiming.owns_lock())
        claiming.unlock();
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::WorkingTree, error);
    // request() was handed `error`, so only the folder is left to clear up here.
    if (!request) {
        PrivateTemporaryFolders::removeWithoutFollowingLinks(folder);
        return std::nullopt;
    }
    request->standardInput.reset();
    request->environment.insert(QStringLiteral("TMPDIR"), folder);
    request->cancellationToken = cancellationToken;
    request->outputFiles = GitRunRequest::OutputFiles{output->handle(), errors->handle()};
    // Separate from the cancellation token because the outcomes differ: a cancelled run reports an
    // error, one let go reports none.
    request->letGoToken = GitCancellationToken::make();
    {
        // Locked only around the change to the set: held during the run, it would make
        // letGoOfRunningTools() wait until the tool closes.
        std::lock_guard lock(runningMutex);
        runningLetGoTokens.insert(request->letGoToken);
    }
    GitRunResult result = GitRunner::run(*request);
    {
        std::lock_guard lock(runningMutex);
        runningLetGoTokens.erase(request->letGoToken);
    }
    // git and the tool still use the folder, and the locked files keep it from the clean-ups.
    if (result.isLeftRunning)
        return std::nullopt;
    PrivateTemporaryFolders::removeWithoutFollowingLinks(folder);
    // `isFailure` is asked last, so it sees only runs that started and were not cancelled.
    if (!result.started || result.cancelled || isFailure(result)) {
        setError(error, ZODivErrorClassifier::errorForRun(*request, result));
        return std::nullopt;
    }
    return result;
}

#include "VLGitCloneOperation.h"

#include "Assert.h"
#include "GitCancellationToken.h"
#include "PrivateTemporaryFolders.h"
#include "VLAppErrors.h"
#include "VLAskpassRunAnswers.h"
#include "VLCloneDestinationInputValidator.h"
#include "VLGitCloneOperationDelegate.h"
#include "VLGitErrors.h"
#include "VLGitRemoteConnectionEnvironmentGenerator.h"
#include "VLGitRepository.h"
#include "ZODivBranchCommands.h"
#include "ZODivCloneCommands.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRemoteCommands.h"
#include "ZODivRepository.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace {

QSet<QString> entryNames(const QString& path)
{
    const QStringList names =
        QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return {names.begin(), names.end()};
}

// git clones the repository before its submodules, and its reason for a submodule it gave up on
// is about that submodule's remote, not the one the user gave: the reason names the submodule.
ErrorPtr errorNamingSubmoduleNotCloned(const ErrorPtr& error)
{
    const auto submodule = ZODivErrorClassifier::submoduleNotCloned(
        error->userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey)).toString());
    if (!submodule)
        return error;
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(
        QString::fromLatin1(ErrorFailureReasonKey),
        QCoreApplication::translate("VLGitCloneOperation", "Its submodule “%1” could not be cloned. %2")
            .arg(*submodule, error->localizedFailureReason()));
    userInfo.insert(QString::fromLatin1(VLGitSubmodulePathErrorKey), *submodule);
    return Error::make(error->domain(), error->code(), userInfo);
}

// A service refusing a clone says why in its answer, which git passes on as "remote: " lines
// ("Token was revoked…"), where the fixed reason cannot tell the user what to do: they follow it
// on one line, as the account sheets give a refused sign-in.
ErrorPtr withServiceWords(const ErrorPtr& error)
{
    if (!VLGitErrors::isGitRemoteAuthenticationError(*error))
        return error;
    QStringList said;
    const QString output = error->userInfo().value(QString::fromLatin1(VLGitErrorMessageErrorKey)).toString();
    for (const QString& line : output.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("remote: ")))
            said.append(line.mid(8));
    // As much as a service's message is given anywhere else.
    const QString words = said.join(QLatin1Char(' ')).simplified().left(1000);
    if (words.isEmpty())
        return error;
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(
        QString::fromLatin1(ErrorFailureReasonKey),
        error->localizedFailureReason() + QLatin1Char(' ') +
            QCoreApplication::translate("VLGitCloneOperation", "The service said: “%1”").arg(words));
    return Error::make(error->domain(), error->code(), userInfo);
}

// git only warns when the remote's HEAD names a branch it does not have: the clone ends well on an
// unborn branch with an empty working tree. Says so, and what to check out instead; empty otherwise.
QString noticeOfNothingCheckedOut(const QString& path)
{
    const ZODivRepository repository = ZODivRepository::repositoryWithPath(path);
    if (!repository.isValid() || repository.isBare())
        return {};
    const auto head = ZODivBranchCommands::head(repository, nullptr);
    if (!head || head->branchName.isEmpty() || !head->commitHash.isEmpty())
        return {};
    const auto remotes = ZODivRemoteCommands::allRemotes(repository, nullptr);
    if (!remotes)
        return {};
    for (const ZODivRemote& remote : *remotes)
        if (!remote.branches.isEmpty())
            return QCoreApplication::translate(
                       "VLGitCloneOperation",
                       "Nothing was checked out: the remote’s HEAD names “%1”, a branch "
                       "it does not have. Check out one of its branches, such as “%2”.")
                .arg(head->branchName, remote.branches.first().refName);
    return {};
}

} // namespace

VLGitCloneOperation::VLGitCloneOperation(QString remoteURL, QUrl destinationURL,
                                         VLGitRemoteConnectionPtr remoteConnection, QVariantMap options)
    : m_identifier(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
    , m_remoteURL(std::move(remoteURL))
    , m_destinationURL(std::move(destinationURL))
    , m_remoteConnection(std::move(remoteConnection))
    , m_options(std::move(options))
    , m_cancellationToken(GitCancellationToken::make())
{
    VL_PARAMETER_ASSERT(!m_remoteURL.isEmpty(), "remoteURLString");
    VL_PARAMETER_ASSERT(m_destinationURL.isLocalFile(), "destinationURL");
}

VLGitCloneOperation::~VLGitCloneOperation() = default;

VLProgress VLGitCloneOperation::progress() const
{
    std::lock_guard lock(m_mutex);
    return m_progress;
}

QString VLGitCloneOperation::warningMessage() const
{
    std::lock_guard lock(m_mutex);
    return m_warningMessage;
}

void VLGitCloneOperation::cancel()
{
    KDOperation::cancel();
    m_cancellationToken->cancel();
}

void VLGitCloneOperation::execute()
{
    const QString path = m_destinationURL.toLocalFile();
    ErrorPtr refusal;
    if (!VLCloneDestinationInputValidator::validateDestinationPath(path, &refusal))
        return finishWithError(refusal);
    if (QFileInfo(path).isDir())
        m_entriesBeforeClone = entryNames(path);
    for (QFileInfo parent(QFileInfo(path).absolutePath()); !parent.exists();
         parent = QFileInfo(parent.absolutePath()))
        m_createdParentFolders.append(parent.absoluteFilePath());
    const QMap<QString, QString> environment =
        m_remoteConnection
            ? VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(*m_remoteConnection)
            : QMap<QString, QString>();
    ZODivCommandProgress commandProgress(ZODivCommandProgress::Weighting::Clone);
    const ZODivCloneCommands::ProgressHandler reportProgress = [this](const ZODivCommandProgress& progress) {
        updateProgress(progress.overallProgress(), progress.currentProgressOutput());
    };
    ErrorPtr error;
    QList<GitRunRequest> requests = gitRequests();
    const qsizetype progressIndex = reportsProgressOfLastRequest() ? requests.size() - 1 : 0;
    for (qsizetype index = 0; index < requests.size() && !error; ++index) {
        GitRunRequest& request = requests[index];
        request.environment.insert(environment);
        request.cancellationToken = m_cancellationToken;
        if (index == progressIndex) {
            error = ZODivCloneCommands::runCloneRequest(std::move(request), commandProgress, reportProgress);
        } else {
            ZODivCommandProgress ignored;
            error = ZODivCloneCommands::runCloneRequest(std::move(request), ignored);
        }
    }
    // git's "could not read Username" after the user cancelled its question (a password, a key's
    // passphrase) is the user's cancel, not a failed clone.
    if (error && VLAskpassRunAnswers::sharedAnswers().wasDeclinedByUser(
                     environment.value(QStringLiteral("VELTO_ASKPASS_RUN"))))
        cancel();
    if (isCancelled()) {
        removeCreatedFiles();
        finishWithError(VLAppErrors::appCancellationError());
        return;
    }
    if (error) {
        const bool keepsRepository =
            keepsRepositoryOfFailedClone() &&
            VLGitRepository::validateGitRepositoryAtURL(m_destinationURL, false, nullptr);
        if (!keepsRepository)
            removeCreatedFiles();
        ErrorPtr mapped = error->domain() == QLatin1String(ZODivErrorDomain)
                              ? VLGitErrors::appGitErrorWithZODivError(error)
                              : nullptr;
        if (mapped && keepsRepository)
            mapped = errorNamingSubmoduleNotCloned(mapped);
        else if (mapped && m_remoteConnection && !m_remoteConnection->serviceAccountIdentifier.isEmpty())
            mapped = withServiceWords(mapped);
        finishWithError(mapped ? mapped : error);
        return;
    }
    if (const ErrorPtr refusal = errorOfFinishedClone()) {
        removeCreatedFiles();
        finishWithError(refusal);
        return;
    }
    QStringList warnings = commandProgress.warnings();
    if (const QString notice = noticeOfNothingCheckedOut(path); !notice.isEmpty())
        warnings.append(notice);
    {
        std::lock_guard lock(m_mutex);
        m_warningMessage = warnings.join(QLatin1Char('\n'));
    }
    updateProgress(1.0, commandProgress.currentProgressOutput());
}

void VLGitCloneOperation::operationDidFinish()
{
    // A cancel before the start skips execute: it still ends as a cancellation, with nothing run.
    if (isCancelled() && !error())
        setError(VLAppErrors::appCancellationError());
    KDOperation::operationDidFinish();
    if (m_delegate)
        m_delegate->cloneOperationDidFinish(*this);
}

void VLGitCloneOperation::updateProgress(double value, const QString& output)
{
    VLProgress copy;
    {
        std::lock_guard lock(m_mutex);
        m_progress.setValue(value);
        m_progress.setOutput(output);
        copy = m_progress;
    }
    if (m_delegate)
        m_delegate->cloneOperationDidUpdateProgress(*this, copy);
}

void VLGitCloneOperation::removeCreatedFiles() const
{
    const QString path = m_destinationURL.toLocalFile();
    if (!m_entriesBeforeClone) {
        PrivateTemporaryFolders::removeWithoutFollowingLinks(path);
        // Only while empty: something else may have been put there meanwhile.
        for (const QString& folder : m_createdParentFolders)
            if (!QDir().rmdir(folder))
                break;
        return;
    }
    // The folder was the user's: it stays, with what it held before git ran.
    const QDir folder(path);
    for (const QString& name : entryNames(path))
        if (!m_entriesBeforeClone->contains(name))
            PrivateTemporaryFolders::removeWithoutFollowingLinks(folder.filePath(name));
}

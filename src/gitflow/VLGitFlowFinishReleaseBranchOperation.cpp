/*
 * Turns the finish of a release or hotfix into one run of the git-flow script. The constructor
 * stores and checks the choices, execute() settles the signing key and writes the tag message to a
 * temporary file, and argumentsForBranch() builds the argument vector from plain values without
 * touching the repository. runGitFlowCommand() of the base class then runs the script with that
 * vector.
 */
#include "VLGitFlowFinishReleaseBranchOperation.h"

#include "Assert.h"
#include "VLAppErrors.h"
#include "ZODivConfig.h"

#include <QDir>
#include <QTemporaryFile>

VLGitFlowFinishReleaseBranchOperation::VLGitFlowFinishReleaseBranchOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, VLGitFlowBranchKind kind, QString name,
    QString tagMessage, QString gpgKeyFingerprint, quint64 options)
    : VLGitFlowOperation(std::move(managedObjectContext), repository,
                         {.title = kind == VLGitFlowBranchKind::Hotfix
                                       ? QStringLiteral("Finish Hotfix Branch (Git-Flow)")
                                       : QStringLiteral("Finish Release Branch (Git-Flow)"),
                          .type = VLGitRepositoryOperationType::Branches,
                          .isWriteOperation = true,
                          .groups = QStringList{QString::fromLatin1(VLGitOperationGroupWorkingTree),
                                                QString::fromLatin1(VLGitOperationGroupBranches)}})
    , m_kind(kind)
    , m_name(std::move(name))
    , m_tagMessage(std::move(tagMessage))
    , m_gpgKeyFingerprint(std::move(gpgKeyFingerprint))
    , m_options(options)
{
    // The members are checked, not the parameters, which the initialiser list has already moved
    // from.
    VL_PARAMETER_ASSERT(!m_name.isEmpty(), "name");
    // Only a null message counts as missing: an empty one that is not null passes and gives an
    // empty message file.
    VL_ASSERT(!m_tagMessage.isNull() || (m_options & VLGitFlowFinishReleaseOptionSkipTagging),
              "Tag message required unless no-tag option is given");
}

QStringList VLGitFlowFinishReleaseBranchOperation::argumentsForBranch(VLGitFlowBranchKind kind,
                                                                      const QString& name, quint64 options,
                                                                      const QString& signingKey,
                                                                      const QString& messageFilePath)
{
    // The positions matter beyond the script: when a run fails, the base class reads the kind from
    // the first argument, "finish" from the second and the branch name from the last. New flags
    // therefore belong between "finish" and the name.
    QStringList arguments{gitFlowBranchKindWord(kind), QStringLiteral("finish")};
    const bool keepsLocal = options & VLGitFlowFinishReleaseOptionKeepLocal;
    const bool keepsRemote = options & VLGitFlowFinishReleaseOptionKeepRemote;
    // Options 6 (2 and 4) give "-k" alone, while 2 gives "-L" and 4 gives "-R".
    if (keepsLocal && keepsRemote) {
        arguments.append(QStringLiteral("-k"));
    } else {
        if (keepsLocal)
            arguments.append(QStringLiteral("-L"));
        if (keepsRemote)
            arguments.append(QStringLiteral("-R"));
    }
    if (options & VLGitFlowFinishReleaseOptionSignTag) {
        arguments.append(QStringLiteral("-s"));
        if (!signingKey.isEmpty())
            arguments.append({QStringLiteral("-u"), signingKey});
    }
    if (options & VLGitFlowFinishReleaseOptionSkipTagging)
        arguments.append(QStringLiteral("-n"));
    else
        arguments.append({QStringLiteral("-f"), messageFilePath});
    arguments.append(name);
    return arguments;
}

void VLGitFlowFinishReleaseBranchOperation::execute()
{
    QString signingKey = m_gpgKeyFingerprint;
    // A key given by the caller wins, and the configuration is asked only when signing is wanted.
    // A failed lookup counts as no key.
    if (signingKey.isEmpty() && (m_options & VLGitFlowFinishReleaseOptionSignTag))
        signingKey = ZODivConfig::configWithRepository(gitRepository())
                         .valueForKey(QStringLiteral("user.signingkey"), nullptr)
                         .value_or(QString());
    // Created readable by the user alone, and removed when it goes out of scope after the run.
    QTemporaryFile messageFile(QDir::temp().filePath(QStringLiteral("velto-tag-message-XXXXXX")));
    // With tagging skipped the file is never opened, and argumentsForBranch() leaves its path out.
    if (!(m_options & VLGitFlowFinishReleaseOptionSkipTagging)) {
        const QByteArray message = m_tagMessage.toUtf8();
        // The size is compared in UTF-8 bytes, so a short write counts as a failure. The flush is
        // needed because the file stays open while the script, another process, reads it by its
        // path.
        if (!messageFile.open() || messageFile.write(message) != message.size() || !messageFile.flush()) {
            finishWithError(VLAppErrors::appErrorWithCode(
                VLApplicationErrorCode::VLApplicationGenericError,
                {{QString::fromLatin1(ErrorFailureReasonKey),
                  QStringLiteral("Failed to write tag message to temporary file at URL '%1': %2")
                      .arg(messageFile.fileName(), messageFile.errorString())}}));
            return;
        }
    }
    // The result can be ignored: on false the operation has already been finished with its error.
    runGitFlowCommand(argumentsForBranch(m_kind, m_name, m_options, signingKey, messageFile.fileName()));
}

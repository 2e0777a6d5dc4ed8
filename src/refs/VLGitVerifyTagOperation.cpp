/*
 * Has git verify one tag, stores the outcome and writes it to the activity log. The stored
 * signature stays empty when the check itself fails, so it is to be read only after success.
 */
#include "VLGitVerifyTagOperation.h"

#include "ZODivTagCommands.h"

VLGitVerifyTagOperation::VLGitVerifyTagOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 QString refName)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Verify Tag Signature"),
                                .type = VLGitRepositoryOperationType::Tags,
                                .isWriteOperation = false,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupTags)}})
    , m_refName(std::move(refName))
{
}

void VLGitVerifyTagOperation::execute()
{
    ErrorPtr error;
    const auto signature = ZODivTagCommands::verifyTag(gitRepository(), m_refName, &error);
    // Only a check that gave no result ends as an error; a signature that is not good continues
    // below and is logged with its status.
    if (!signature) {
        finishWithError(error);
        return;
    }
    m_gpgSignature = VLGPGSignature::gpgSignatureWithZODivGPGSignature(*signature);
    if (m_gpgSignature->isGoodSignature())
        appendProgressOutput(QStringLiteral("GPG Signature for Tag '%1' is valid").arg(m_refName));
    // The first arg call fills %1 to %3 together and the second puts the status in as a number.
    // Fields the signature lacks are printed as empty text.
    appendProgressOutput(QStringLiteral("Username: %1\nEmail: %2\nGPG Key: %3\nStatus: %4\n")
                             .arg(m_gpgSignature->username().value_or(QString()),
                                  m_gpgSignature->email().value_or(QString()),
                                  m_gpgSignature->fingerprint().value_or(QString()))
                             .arg(int(m_gpgSignature->status())));
}

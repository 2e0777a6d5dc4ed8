/*
 * Runs one tag creation: execute passes the stored inputs to ZODivTagCommands and converts the tag
 * it gets back into a VLGitTagInfo for the caller to read.
 */
#include "VLGitCreateTagOperation.h"

#include "ZODivTagCommands.h"

VLGitCreateTagOperation::VLGitCreateTagOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 QString name, QString startPoint, QString message,
                                                 bool signs, QString gpgKeyFingerprint)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Create Tag"),
                                .type = VLGitRepositoryOperationType::Tags,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupTags)}})
    , m_name(std::move(name))
    , m_startPoint(std::move(startPoint))
    , m_message(std::move(message))
    , m_signs(signs)
    , m_gpgKeyFingerprint(std::move(gpgKeyFingerprint))
{
}

void VLGitCreateTagOperation::execute()
{
    ErrorPtr error;
    // The braces fill the options by position: message, whether to sign, key fingerprint.
    // Reordering them would change what reaches git.
    const auto tag = ZODivTagCommands::createTag(gitRepository(), m_name, m_startPoint,
                                                 {m_message, m_signs, m_gpgKeyFingerprint}, &error);
    // An empty result means failure. Returning here keeps the dereference below valid and leaves
    // m_createdTagInfo without a value.
    if (!tag) {
        finishWithError(error);
        return;
    }
    m_createdTagInfo = VLGitTagInfo::tagInfoWithGitTag(*tag);
}

/*
 * Applies up to three identity values to the repository's own configuration, one key at a time in
 * a fixed order. An absent value leaves its key alone, an empty one removes it, and other text is
 * written. When a key fails, the ones handled before it keep their new state and the later ones
 * are not touched.
 */
#include "VLGitSetRepositoryUserOperation.h"

#include "ZODivConfigWriter.h"

VLGitSetRepositoryUserOperation::VLGitSetRepositoryUserOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, std::optional<QString> userName,
    std::optional<QString> userEmail, std::optional<QString> userGPGKey)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Set Repository User"),
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_userName(std::move(userName))
    , m_userEmail(std::move(userEmail))
    , m_userGPGKey(std::move(userGPGKey))
{
}

std::shared_ptr<VLGitSetRepositoryUserOperation>
VLGitSetRepositoryUserOperation::operationWithManagedObjectContext(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, const std::optional<QString>& userName,
    const std::optional<QString>& userEmail, const std::optional<QString>& userGPGKey)
{
    return std::make_shared<VLGitSetRepositoryUserOperation>(std::move(managedObjectContext), repository,
                                                             userName, userEmail, userGPGKey);
}

void VLGitSetRepositoryUserOperation::execute()
{
    const ZODivConfigWriter writer(gitRepository());
    // The pairs refer to the members instead of copying them, so the table must not outlive the
    // operation.
    const std::pair<const char*, const std::optional<QString>&> values[] = {
        {"user.name", m_userName},
        {"user.email", m_userEmail},
        {"user.signingkey", m_userGPGKey},
    };
    // With an empty name, no e-mail and the signing key "K1", user.name is removed, user.email
    // stays as it is and user.signingkey becomes "K1".
    for (const auto& [key, value] : values) {
        if (!value)
            continue;
        // An empty identity would make git refuse to commit; without one the global identity applies.
        ErrorPtr error;
        const bool written = value->isEmpty()
                                 ? writer.removeValuesForKey(QString::fromLatin1(key), &error)
                                 : writer.setValueForKey(*value, QString::fromLatin1(key), &error);
        if (!written) {
            finishWithError(error);
            return;
        }
    }
}

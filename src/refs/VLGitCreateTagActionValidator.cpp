/*
 * Checks the inputs of a new tag in order and stops at the first failure, so one message is
 * reported: repository, name, clashes with existing tags, start, then the needs of signing.
 */
#include "VLGitCreateTagActionValidator.h"

#include "VLGitRefNameValidator.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"

#include <QCoreApplication>

namespace {

// The message is the source text for the translation lookup, so rewording it also needs its
// translations updated.
bool fail(ErrorPtr* error, const char* message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(
            QCoreApplication::translate("VLGitCreateTagActionValidator", message));
    return false;
}

} // namespace

bool VLGitCreateTagActionValidator::validate(ErrorPtr* error)
{
    if (!VLGitActionValidator::validate(error) || !validateRepository(error))
        return false;
    if (!VLGitRefNameValidator(refName).validate(error))
        return false;
    if (repository()->tagForRefName(refName))
        return fail(error, "A tag with this name already exists.");
    QStringList tagNames;
    for (const auto& tag : repository()->allTags())
        tagNames.append(tag->refName());
    if (!validateTagNameFitsAmong(refName, tagNames, error))
        return false;
    if (startingRevision.isEmpty())
        return fail(error, "No starting revision given.");
    // Trimming makes a message of only spaces count as empty. Unsigned tags skip this check,
    // because without a message they are simply lightweight.
    if (signsTag && message.trimmed().isEmpty())
        return fail(error, "Message cannot be empty when signing tags.");
    if (signsTag && gpgKeyFingerprint.isEmpty())
        return fail(error, "Choose the GPG key to sign the tag with.");
    return true;
}

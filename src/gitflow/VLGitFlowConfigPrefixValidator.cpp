/*
 * Accepts a prefix if it holds no character the script's shell would read and if a sample name
 * built from it is a valid ref name.
 */
#include "VLGitFlowConfigPrefixValidator.h"

#include "VLGitFlowActionValidator.h"
#include "VLGitRefNameValidator.h"

VLGitFlowConfigPrefixValidator::VLGitFlowConfigPrefixValidator(QString prefix)
    : m_prefix(std::move(prefix))
{
}

bool VLGitFlowConfigPrefixValidator::validate(ErrorPtr* error)
{
    // "feature" and "feature/" both give "feature/test"; an empty prefix gives plain "test".
    const QString joined = m_prefix.isEmpty() || m_prefix.endsWith(QLatin1Char('/'))
                               ? m_prefix + QStringLiteral("test")
                               : m_prefix + QStringLiteral("/test");
    // Git allows characters such as ";" and "$" in ref names, so the check below would let them
    // through.
    if (const QChar character = VLGitFlowActionValidator::characterTheScriptsShellReads(m_prefix);
        !character.isNull()) {
        if (error)
            *error = makeValidationErrorWithMessage(
                VLGitFlowActionValidator::messageForCharacterTheScriptsShellReads(character));
        return false;
    }
    // The inner error is dropped because it would concern the joined sample; the message below
    // names the prefix as entered.
    if (VLGitRefNameValidator(joined).validate(nullptr))
        return true;
    if (error)
        *error =
            makeValidationErrorWithMessage(QStringLiteral("%1 is not a valid prefix format").arg(m_prefix));
    return false;
}

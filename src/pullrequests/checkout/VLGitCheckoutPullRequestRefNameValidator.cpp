/*
 * Accepts a branch name by testing it as the full ref name it would have under "refs/heads/", and
 * words the reason when it fails.
 */
#include "VLGitCheckoutPullRequestRefNameValidator.h"

#include "ZODivRefCommands.h"

#include <QCoreApplication>

bool VLGitCheckoutPullRequestRefNameValidator::validate(ErrorPtr* error)
{
    if (!VLUserInputValidator::validate(error))
        return false;
    QString message;
    // The bare name is tested for "-" and "HEAD" because the prefix would hide both: "-u" would
    // become "refs/heads/-u".
    if (!m_refName)
        message = QCoreApplication::translate("VLGitCheckoutPullRequestRefNameValidator", "No refName given");
    else if (m_refName->startsWith(QLatin1Char('-')) || *m_refName == QLatin1String("HEAD") ||
             !ZODivRefCommands::isValidFullRefName(QStringLiteral("refs/heads/") + *m_refName))
        message = QStringLiteral("\u201c%1\u201d is not a valid ref name.").arg(*m_refName);
    else
        return true;
    if (error)
        *error = makeValidationErrorWithMessage(message);
    return false;
}

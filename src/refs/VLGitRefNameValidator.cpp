#include "VLGitRefNameValidator.h"

#include "VLGitRef.h"

#include <QCoreApplication>

VLGitRefNameValidator::VLGitRefNameValidator(QString refName)
    : m_refName(std::move(refName))
{
}

bool VLGitRefNameValidator::validate(ErrorPtr* error)
{
    QString message;
    if (m_refName.isEmpty())
        message = QCoreApplication::translate("VLGitRefNameValidator", "Ref name cannot be empty");
    else if (m_refName.startsWith(QLatin1Char('-')) || !VLGitRef::isValidRefName(m_refName))
        message = QCoreApplication::translate("VLGitRefNameValidator", "%1 is not a valid ref format").arg(m_refName);
    else
        return true;
    if (error)
        *error = makeValidationErrorWithMessage(message);
    return false;
}

/*
 * Tests for an empty name first, then asks ZODivRef for a fault text, where an empty text means
 * the name is accepted. The caller may pass a null error and rely on the returned bool alone.
 */
#include "VLGitRefNameValidator.h"

#include "ZODivRef.h"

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
    else if (const QString fault = ZODivRef::refNameFault(m_refName); !fault.isEmpty())
        message = QCoreApplication::translate("VLGitRefNameValidator", "%1 is not a valid ref format. %2")
                      .arg(m_refName, fault);
    else
        return true;
    if (error)
        *error = makeValidationErrorWithMessage(message);
    return false;
}

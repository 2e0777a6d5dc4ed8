#pragma once

#include "Error.h"
#include "VLServicePullRequestWriteInfo.h"

#include <QHash>
#include <QStringList>

class VLServiceAPIErrorMapper;

// The service error of a refused write: the mapped code, the verb's message as description and
// its informative text, where the code has one, as failure reason, over the client's error.
namespace VLServicePullRequestWriteErrors {

// How a service names refused fields in its answers.
enum class ValidationStyle {
    None,
    // {"field", "code": "custom" | "missing" | "invalid", "message"}.
    GitHub,
    // {"field", "message"}.
    GitLab,
};

ErrorPtr makeServiceError(const VLServiceAPIErrorMapper& mapper, ValidationStyle style,
                          const ErrorPtr& apiError, const VLServicePullRequestWriteInfo& info);
// One bulleted line per refused field the style reads, the field by its label in the table or
// else capitalized.
QStringList validationErrorMessages(ValidationStyle style, const Error& apiError,
                                    const QHash<QString, QString>& fieldNamesMapping);

} // namespace VLServicePullRequestWriteErrors

#include "VLFileViewMessage.h"

#include "Error.h"
#include "VLGitErrorAccessoryViewController.h"
#include "VLGitErrorViewController.h"
#include "VLGitErrors.h"

QString VLFileViewMessage::textForError(const QString& failure, const ErrorPtr& error)
{
    if (!error)
        return failure;
    // git's own words say what is wrong (no such path, no such revision); the description only
    // that a command failed. Velto's own refusal has no such words: its reason says it.
    const QString message = VLGitErrorAccessoryViewController::hasGitOutput(*error) ||
                                    error->userInfo().contains(QString::fromLatin1(VLGitErrorMessageErrorKey))
                                ? VLGitErrorViewController::gitErrorMessageFromGitError(*error).trimmed()
                                : error->localizedFailureReason();
    return failure + QStringLiteral(": ") + (message.isEmpty() ? error->localizedDescription() : message);
}

#include "VLFileViewMessage.h"

#include "Error.h"
#include "VLGitErrorViewController.h"

QString VLFileViewMessage::textForError(const QString& failure, const ErrorPtr& error)
{
    if (!error)
        return failure;
    // git's own words say what is wrong (no such path, no such revision); the description only
    // that a command failed.
    const QString message = VLGitErrorViewController::gitErrorMessageFromGitError(*error).trimmed();
    return failure + QStringLiteral(": ") + (message.isEmpty() ? error->localizedDescription() : message);
}

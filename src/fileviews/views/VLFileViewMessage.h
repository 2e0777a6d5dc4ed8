#pragma once

#include <QString>
#include <memory>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// The line a file view shows for a failed load: what failed, in git's own words when it has any.
class VLFileViewMessage {
public:
    // "The file could not be read: fatal: path …", or the error's description without git's message.
    static QString textForError(const QString& failure, const ErrorPtr& error);
};

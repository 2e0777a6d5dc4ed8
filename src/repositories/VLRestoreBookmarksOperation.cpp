/*
 * Reads a bookmarks backup, parses it and passes the children of its root to the inherited import.
 * A file that cannot be opened, is too large or does not parse ends the operation with an error
 * before anything is imported.
 */
#include "VLRestoreBookmarksOperation.h"

#include "Assert.h"
#include "PropertyList.h"
#include "VLBookmarkSerialization.h"

#include <QFile>

// The base class starts with no descriptions, since they are known only once the file has been
// read.
VLRestoreBookmarksOperation::VLRestoreBookmarksOperation(std::shared_ptr<ManagedObjectContext> context,
                                                         QUrl backupFileURL)
    : VLImportBookmarksOperation({}, std::nullopt, 0, std::move(context))
    , m_backupFileURL(std::move(backupFileURL))
{
    VL_PARAMETER_ASSERT(m_backupFileURL.isLocalFile(), "backupFileURL");
}

void VLRestoreBookmarksOperation::executeBookmarkOperation()
{
    const auto path = m_backupFileURL.toLocalFile();
    const auto readError = [&path](const QString& reason) {
        return Error::make(QString::fromLatin1(PropertyListErrorDomain),
                           int(PropertyListErrorCode::ReadFailed),
                           {{ErrorFailureReasonKey, reason}, {ErrorFilePathKey, path}});
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        finishWithError(readError(file.errorString()));
        return;
    }
    if (file.size() > VLBookmarkSerialization::MaximumBackupFileSize) {
        finishWithError(readError(QStringLiteral("The bookmarks backup is too large.")));
        return;
    }
    // Asks for one byte more than allowed: the size reported above can be out of date, or 0 for a
    // special file, and the extra byte reveals content beyond the limit.
    const auto data = file.read(VLBookmarkSerialization::MaximumBackupFileSize + 1);
    if (data.size() > VLBookmarkSerialization::MaximumBackupFileSize) {
        finishWithError(readError(QStringLiteral("The bookmarks backup is too large.")));
        return;
    }
    ErrorPtr error;
    const auto root = VLBookmarkSerialization::rootBookmarkDescriptionWithData(data, &error);
    if (!root) {
        finishWithError(error);
        return;
    }
    importDescriptions(root->children());
}

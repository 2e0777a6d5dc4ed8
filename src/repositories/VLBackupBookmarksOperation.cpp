/*
 * Turns the bookmark tree into bytes inside the context's performAndWait block and writes them to
 * disk after the block has returned. Only the byte array and the error pass between the two
 * halves, so no bookmark record is touched outside the block.
 */
#include "VLBackupBookmarksOperation.h"

#include "Assert.h"
#include "PropertyList.h"
#include "VLBookmark.h"
#include "VLBookmarkSerialization.h"

#include <QSaveFile>

VLBackupBookmarksOperation::VLBackupBookmarksOperation(std::shared_ptr<ManagedObjectContext> context,
                                                       QUrl backupFileURL)
    : VLBookmarkOperation(std::move(context))
    , m_backupFileURL(std::move(backupFileURL))
{
    VL_PARAMETER_ASSERT(m_backupFileURL.isLocalFile(), "backupFileURL");
}

void VLBackupBookmarksOperation::executeBookmarkOperation()
{
    ErrorPtr error;
    QByteArray data;
    context()->performAndWait([&] {
        if (const auto root =
                VLBookmark::fetchOrCreateRootBookmarkWithManagedObjectContext(*context(), &error))
            data = VLBookmarkSerialization::dataWithRootBookmark(root, &error);
        // A root made only to write an empty tree is not kept.
        context()->rollback();
    });
    // Empty data covers a failed fetch as well as a failed serialization; the error holds what the
    // failing call reported.
    if (data.isEmpty()) {
        finishWithError(error);
        return;
    }
    // commit is reached only after a full-length write, and until then QSaveFile leaves the target
    // untouched.
    QSaveFile file(m_backupFileURL.toLocalFile());
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        finishWithError(Error::make(QString::fromLatin1(PropertyListErrorDomain),
                                    int(PropertyListErrorCode::WriteFailed),
                                    {{ErrorFailureReasonKey, file.errorString()},
                                     {ErrorFilePathKey, m_backupFileURL.toLocalFile()}}));
}

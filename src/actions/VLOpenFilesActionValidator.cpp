/*
 * Checks the files on disk at the moment of the call.
 */
#include "VLOpenFilesActionValidator.h"

#include <QFileInfo>
#include <algorithm>

bool VLOpenFilesActionValidator::validate()
{
    // The empty test is needed because all_of is true for an empty range.
    return !m_fileURLs.isEmpty() && std::all_of(m_fileURLs.begin(), m_fileURLs.end(), [](const QUrl& url) {
        return url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
    });
}

#pragma once

#include "KDCommandOperation.h"

#include <QUrl>

// Unpacks a tar archive with the system's tar into a fresh, empty folder. The archive is listed
// first: a member with an absolute path or a ".." component fails the operation before anything is
// written, and so does a failing tar.
class VLExtractTarArchiveOperation : public KDCommandOperation {
public:
    VLExtractTarArchiveOperation(const QUrl& archiveURL, const QUrl& destinationURL);

    const QUrl& archiveURL() const { return m_archiveURL; }
    const QUrl& destinationURL() const { return m_destinationURL; }

protected:
    void execute() override;

private:
    const QUrl m_archiveURL;
    const QUrl m_destinationURL;
};

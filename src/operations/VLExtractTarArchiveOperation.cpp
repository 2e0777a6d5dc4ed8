/*
 * Unpacks a tar archive in two runs of the system's tar. The constructor fixes the extracting
 * command, and execute() first checks the destination and lists the archive. Only when each listed
 * name passes does it hand over to the base class, which runs the command given at construction.
 */
#include "VLExtractTarArchiveOperation.h"

#include "Assert.h"
#include "VLAppErrors.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString TarPath = QStringLiteral("/usr/bin/tar");

// Works on whole path components, so "docs/a..b" passes while "docs/../b" and "/etc/x" are
// refused.
bool isSafeMemberName(const QString& name)
{
    if (name.startsWith(QLatin1Char('/')))
        return false;
    const QStringList components = name.split(QLatin1Char('/'));
    return !components.contains(QStringLiteral(".."));
}

ErrorPtr extractionError(const QString& reason)
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Could not unpack the archive.")},
         {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

} // namespace

VLExtractTarArchiveOperation::VLExtractTarArchiveOperation(const QUrl& archiveURL, const QUrl& destinationURL)
    : KDCommandOperation(TarPath, {QStringLiteral("-xvf"), archiveURL.toLocalFile(), QStringLiteral("-C"),
                                   destinationURL.toLocalFile()})
    , m_archiveURL(archiveURL)
    , m_destinationURL(destinationURL)
{
    VL_PARAMETER_ASSERT(!archiveURL.isEmpty(), "archiveURL");
    VL_PARAMETER_ASSERT(archiveURL.isLocalFile(), "[archiveURL isFileURL]");
    VL_PARAMETER_ASSERT(!destinationURL.isEmpty(), "destinationURL");
    VL_PARAMETER_ASSERT(destinationURL.isLocalFile(), "[destinationURL isFileURL]");
}

void VLExtractTarArchiveOperation::execute()
{
    const QString destinationPath = m_destinationURL.toLocalFile();
    const QFileInfo destination(destinationPath);
    // A missing folder fails here too, since isDir() is false for it. Hidden entries count, so a
    // folder holding just a dot file is not empty.
    if (!destination.isDir() ||
        !QDir(destinationPath).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        setError(extractionError(QStringLiteral("“%1” is not an empty folder.").arg(destinationPath)));
        return;
    }
    const Result listing = run({QStringLiteral("-tf"), m_archiveURL.toLocalFile()});
    if (listing.error) {
        setError(listing.error);
        return;
    }
    // The listing has one name per line; skipping empty parts drops the one after the final
    // newline.
    const QStringList members =
        QString::fromLocal8Bit(listing.standardOutput).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One refused name stops the whole operation, so no part of the archive is unpacked.
    for (const QString& member : members) {
        if (!isSafeMemberName(member)) {
            setError(extractionError(
                QStringLiteral("The archive member “%1” lies outside its folder.").arg(member)));
            return;
        }
    }
    KDCommandOperation::execute();
}

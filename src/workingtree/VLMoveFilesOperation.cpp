/*
 * Moves the items of one folder into another, each on its own, so one failure does not stop the
 * rest. `execute` lists the source once, asks `shouldReplaceFileAtURL` about names already taken
 * and hands the others to `moveItem`, which guards a replaced item and leaves the transfer to
 * `moveAcross`. Helpers report through error codes or a reason text. The outcome lists fill as the
 * loop runs, and the operation's error is set only after the last item.
 */
#include "VLMoveFilesOperation.h"

#include "Error.h"
#include "VLAppErrors.h"
#include "VLMoveFilesOperationDelegate.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <filesystem>
#include <system_error>

namespace {

// Takes the bytes Qt itself uses for file names, so both libraries address the same file.
std::filesystem::path filesystemPath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

bool itemExists(const std::filesystem::path& path)
{
    std::error_code code;
    // A dangling symbolic link is an item too.
    return std::filesystem::symlink_status(path, code).type() != std::filesystem::file_type::not_found &&
           !code;
}

// A rename where it can; across file systems a copy (links kept as links), then the source goes.
std::error_code moveAcross(const std::filesystem::path& source, const std::filesystem::path& destination)
{
    // A plain rename is tried first; only a cross-device error leads to the copy, any other result
    // is returned at once.
    std::error_code code;
    std::filesystem::rename(source, destination, code);
    if (code != std::errc::cross_device_link)
        return code;
    code.clear();
    std::filesystem::copy(
        source, destination,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::copy_symlinks, code);
    // A half-made copy is removed so that the destination name is free again for an item
    // `moveItem` has set aside. The copy's error is returned, not that of the cleanup.
    if (code) {
        std::error_code ignored;
        std::filesystem::remove_all(destination, ignored);
        return code;
    }
    // The source is deleted only after the whole copy succeeded.
    std::filesystem::remove_all(source, code);
    return code;
}

} // namespace

// The options decide before the delegate: with both bits set (3) nothing is replaced. With neither
// option and no living delegate the existing item stays.
bool VLMoveFilesOperation::shouldReplaceFileAtURL(const QUrl& sourceURL, const QUrl& destinationURL) const
{
    if (m_options & NeverReplacesExistingItems)
        return false;
    if (m_options & ReplacesExistingItems)
        return true;
    if (const auto delegate = m_delegate.lock())
        return delegate->moveFilesOperationShouldReplaceFileAtURL(sourceURL, destinationURL);
    return false;
}

void VLMoveFilesOperation::execute()
{
    const QDir source(m_sourceURL.toLocalFile());
    const QDir destination(m_destinationURL.toLocalFile());
    // A folder that cannot be listed gives no names: nothing is moved.
    const QStringList names =
        m_sourceURL.isLocalFile()
            ? source.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            : QStringList();
    // Only the last error of each kind is kept; the lists name every item concerned.
    ErrorPtr lastRefusal;
    ErrorPtr lastFailure;
    for (const QString& name : names) {
        // Joined by hand: QDir::filePath takes a name that begins with ':' for a resource path of
        // its own and leaves the folder out.
        const QString sourcePath = source.path() + QLatin1Char('/') + name;
        const QString destinationPath = destination.path() + QLatin1Char('/') + name;
        const QUrl sourceURL = QUrl::fromLocalFile(sourcePath);
        const QUrl destinationURL = QUrl::fromLocalFile(destinationPath);
        const bool isTaken = itemExists(filesystemPath(destinationPath));
        if (isTaken && !shouldReplaceFileAtURL(sourceURL, destinationURL)) {
            m_refusedFileURLs.append(destinationURL);
            lastRefusal =
                VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationExportFileExistsError,
                                              {{QStringLiteral("fileURL"), destinationURL}});
            continue;
        }
        // An empty reason means success, so a failure must always carry some text.
        const QString reason = moveItem(sourcePath, destinationPath, isTaken);
        if (reason.isEmpty()) {
            m_movedFileURLs.append(destinationURL);
            continue;
        }
        // Failures are listed by source, whereas moved and refused items are listed by
        // destination.
        m_failedFileURLs.append(sourceURL);
        lastFailure =
            VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError,
                                          {{QString::fromLatin1(ErrorFailureReasonKey),
                                            QStringLiteral("“%1” could not be moved: %2").arg(name, reason)},
                                           {QStringLiteral("fileURL"), sourceURL}});
    }
    // A refusal wins even when a failure came later: if a is refused, b moves and c fails, the
    // error is the one for a.
    if (lastRefusal || lastFailure)
        setError(lastRefusal ? lastRefusal : lastFailure);
}

QString VLMoveFilesOperation::moveItem(const QString& sourcePath, const QString& destinationPath,
                                       bool replaces) const
{
    const std::filesystem::path source = filesystemPath(sourcePath);
    const std::filesystem::path destination = filesystemPath(destinationPath);
    std::filesystem::path setAside;
    std::error_code code;
    if (replaces) {
        // Beside the item, on its file system, so that setting it aside and back are renames.
        setAside = destination.parent_path() /
                   (".velto-replaced-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString());
        // When setting aside fails, nothing has been touched yet, so there is nothing to undo.
        std::filesystem::rename(destination, setAside, code);
        if (code)
            return QString::fromStdString(code.message());
    }
    code = moveAcross(source, destination);
    if (code) {
        if (replaces) {
            std::error_code ignored;
            std::filesystem::rename(setAside, destination, ignored);
        }
        return QString::fromStdString(code.message());
    }
    // The set-aside item goes only once the new one is in place; until then it is what a failed
    // move restores.
    if (replaces)
        std::filesystem::remove_all(setAside, code);
    return {};
}

/*
 * Reads a theme file whole and writes its bytes to the destination, all within main(), so the
 * action has ended when main() returns. The copying sits in a static function that needs no action
 * object, and ImportThemeAction calls it as well.
 */
#include "ExportThemeAction.h"

#include "ThemeSerialization.h"
#include "VLThemeErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

ExportThemeAction::ExportThemeAction(QUrl fileURL, QUrl destinationURL, bool replacesFile)
    : m_fileURL(std::move(fileURL))
    , m_destinationURL(std::move(destinationURL))
    , m_replacesFile(replacesFile)
{
}

bool ExportThemeAction::copyThemeFile(const QString& sourcePath, const QString& destinationPath,
                                      bool replacesFile, ErrorPtr* error)
{
    // Fills the caller's error and returns false, so that each refusal below is a single return.
    const auto fail = [&](const QString& reason) {
        ::setError(error,
                   VLThemeErrors::error(VLThemesErrorCode::CopyFailed,
                                        QCoreApplication::translate(
                                            "ThemeActions", "The theme file could not be copied to “%1”.")
                                            .arg(QDir::toNativeSeparators(destinationPath)),
                                        reason, destinationPath));
        return false;
    };
    if (!replacesFile && QFileInfo::exists(destinationPath))
        return fail(QCoreApplication::translate("ThemeActions", "A file of that name is already there."));
    const std::optional<QByteArray> data = ThemeSerialization::readThemeFile(sourcePath);
    // The source is read before the destination is opened, so an unreadable source ends here with
    // nothing written.
    if (!data)
        return fail(QCoreApplication::translate("ThemeActions", "The theme file “%1” could not be read.")
                        .arg(QDir::toNativeSeparators(sourcePath)));
    QSaveFile file(destinationPath);
    // The chain stops at the first step that fails: after a short write commit() is not reached,
    // and the QSaveFile drops its temporary file when it is destroyed.
    if (!file.open(QIODevice::WriteOnly) || file.write(*data) != data->size() || !file.commit())
        return fail(file.errorString());
    return true;
}

void ExportThemeAction::main()
{
    ErrorPtr error;
    if (!copyThemeFile(m_fileURL.toLocalFile(), m_destinationURL.toLocalFile(), m_replacesFile, &error))
        return actionDidFailWithError(error);
    actionDidFinish();
}

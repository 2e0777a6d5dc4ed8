/*
 * Saves a theme as JSON text, either as a queued operation or directly through the static method,
 * which the operation itself uses. Both report a failed write with the same error.
 */
#include "WriteThemeOperation.h"

#include "ThemeSerialization.h"
#include "VLThemeErrors.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>

WriteThemeOperation::WriteThemeOperation(QUrl url, const VLTheme& theme, bool replacesExistingFile)
    : m_url(std::move(url))
    , m_theme(theme)
    , m_replacesExistingFile(replacesExistingFile)
{
}

bool WriteThemeOperation::writeThemeFile(const QString& path, const VLTheme& theme, ErrorPtr* error)
{
    const QByteArray text = ThemeSerialization::jsonStringFromTheme(theme).toUtf8();
    QSaveFile file(path);
    // The order matters: empty text stops before the file is opened, and a short write stops
    // before commit(). Until commit() succeeds the bytes lie in a temporary file, which QSaveFile
    // discards on destruction, so the target stays untouched.
    if (!text.isEmpty() && file.open(QIODevice::WriteOnly) && file.write(text) == text.size() &&
        file.commit())
        return true;
    ::setError(
        error,
        VLThemeErrors::error(
            VLThemesErrorCode::WriteFailed,
            QCoreApplication::translate("ThemeQueue", "The theme “%1” could not be saved.").arg(theme.name()),
            file.errorString(), path));
    return false;
}

void WriteThemeOperation::execute()
{
    const QString path = m_url.toLocalFile();
    // A refused file ends the operation here, before anything is written; with replacement
    // allowed, the disk is not asked at all.
    if (!m_replacesExistingFile && QFileInfo::exists(path))
        return finishWithError(VLThemeErrors::error(
            VLThemesErrorCode::FileExists,
            QCoreApplication::translate("ThemeQueue", "A theme named “%1” already exists.")
                .arg(m_theme.name()),
            QCoreApplication::translate("ThemeQueue", "Choose another name."), path));
    ErrorPtr error;
    if (!writeThemeFile(path, m_theme, &error))
        finishWithError(error);
}

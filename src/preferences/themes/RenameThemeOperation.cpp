/*
 * Renames a theme on disk by writing a copy with the new name to a new path in the same folder and
 * then removing the old file. The checks come before any write, so a refused name leaves the
 * folder untouched. Whether old and new path are one and the same file decides both if an existing
 * file is acceptable and if there is anything to remove.
 */
#include "RenameThemeOperation.h"

#include "VLThemeErrors.h"
#include "VLThemeFileLocations.h"
#include "WriteThemeOperation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace {

// The error_code overload does not throw: a path that does not exist gives false, so a free new
// name counts as a different file.
bool isSameFile(const QString& a, const QString& b)
{
    std::error_code error;
    return std::filesystem::equivalent(std::filesystem::path(a.toStdString()),
                                       std::filesystem::path(b.toStdString()), error) &&
           !error;
}

} // namespace

RenameThemeOperation::RenameThemeOperation(const VLTheme& theme, QUrl fileURL, QString newThemeName)
    : m_theme(theme)
    , m_fileURL(std::move(fileURL))
    , m_newThemeName(std::move(newThemeName))
{
}

void RenameThemeOperation::execute()
{
    const QString oldPath = m_fileURL.toLocalFile();
    if (!VLThemeFileLocations::isValidThemeName(m_newThemeName))
        return finishWithError(VLThemeErrors::error(
            VLThemesErrorCode::InvalidName,
            QCoreApplication::translate("ThemeQueue", "The theme could not be renamed to “%1”.")
                .arg(m_newThemeName),
            QCoreApplication::translate("ThemeQueue",
                                        "A theme name cannot be empty, start with a period or contain “/”."),
            oldPath));
    const QString newPath =
        QFileInfo(oldPath).dir().filePath(VLThemeFileLocations::themeFileName(m_newThemeName));
    // Equal text is tested first because it also holds when the old file is gone. With “Dark”
    // renamed to “dark” on a volume that ignores case, the texts differ but the file is the same,
    // so it is neither refused as existing nor removed below.
    const bool isOwnFile = newPath == oldPath || isSameFile(newPath, oldPath);
    if (!isOwnFile && QFileInfo::exists(newPath))
        return finishWithError(VLThemeErrors::error(
            VLThemesErrorCode::FileExists,
            QCoreApplication::translate("ThemeQueue", "The theme could not be renamed to “%1”.")
                .arg(m_newThemeName),
            QCoreApplication::translate("ThemeQueue", "A theme file of that name already exists."), newPath));
    // The name inside the file has to change along with the file name, so a copy is renamed and
    // written.
    VLTheme renamed = m_theme;
    renamed.setName(m_newThemeName);
    ErrorPtr error;
    if (!WriteThemeOperation::writeThemeFile(newPath, renamed, &error))
        return finishWithError(error);
    // On a volume that ignores letter case the new path is the old file, now rewritten. An old file
    // already gone (removed outside Velto) leaves nothing to remove.
    if (!isOwnFile && !QFile::remove(oldPath) && QFileInfo::exists(oldPath)) {
        // Takes the new file back, so that the theme does not stay in the folder under two names.
        QFile::remove(newPath);
        return finishWithError(VLThemeErrors::error(
            VLThemesErrorCode::RemoveFailed,
            QCoreApplication::translate("ThemeQueue", "The theme could not be renamed to “%1”.")
                .arg(m_newThemeName),
            QCoreApplication::translate("ThemeQueue", "Its old file could not be removed."), oldPath));
    }
    // Set last: after any failure above the URL is still empty.
    m_newFileURL = QUrl::fromLocalFile(newPath);
}

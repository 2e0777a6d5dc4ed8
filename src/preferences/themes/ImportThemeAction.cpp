/*
 * Brings a theme file into the themes folder in a chain of queued steps. main() loads the folder's
 * themes, then the chosen file; importTheme() compares the two, writes the destination, reads it
 * back and makes the result the active theme. Each step starts in the callback of the one before,
 * and m_loadedThemes and m_isOlderFormat carry what the early steps found to the later ones. Any
 * refusal goes through fail() and ends the chain.
 */
#include "ImportThemeAction.h"

#include "ExportThemeAction.h"
#include "ThemeMigrationManager.h"
#include "ThemeQueue.h"
#include "UserDefaults.h"
#include "VLThemeErrors.h"
#include "WriteThemeOperation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ImportThemeAction::ImportThemeAction(QUrl themesFolderURL, QUrl fileURL, QUrl destinationFileURL,
                                     QString userDefaultsKey, UserDefaults& userDefaults, bool replacesFile)
    : m_themesFolderURL(std::move(themesFolderURL))
    , m_fileURL(std::move(fileURL))
    , m_destinationFileURL(std::move(destinationFileURL))
    , m_userDefaultsKey(std::move(userDefaultsKey))
    , m_userDefaults(userDefaults)
    , m_replacesFile(replacesFile)
{
}

// The code is cast to VLThemeImportErrorCode: 0 for a repeated identifier, 1 for a repeated name,
// 2 for an unreadable source, 3 for an unreadable result and 4 for a failed write.
void ImportThemeAction::fail(int code, const QString& title, const QString& text,
                             const ErrorPtr& underlyingError)
{
    actionDidFailWithError(
        VLThemeErrors::importError(VLThemeImportErrorCode(code), title, text, underlyingError));
}

void ImportThemeAction::main()
{
    const std::weak_ptr<VLAction> weak = weak_from_this();
    // The folder comes first because importTheme() needs its themes for the comparison.
    ThemeQueue::enqueueLoadThemesOperation(m_themesFolderURL, [this, weak](const QList<VLThemePtr>& themes,
                                                                           const QList<QUrl>&) {
        if (!weak.lock())
            return;
        m_loadedThemes = themes;
        ThemeQueue::enqueueLoadThemeOperation(m_fileURL, [this, weak](VLThemePtr theme, const ErrorPtr&) {
            if (!weak.lock())
                return;
            // A file of an older format is imported as the start converts one in the themes folder.
            if (!theme) {
                // Tried only after the current format was refused. The flag later decides between
                // writing the theme anew and copying the file's bytes.
                theme = ThemeMigrationManager::themeFromOlderFile(m_fileURL.toLocalFile());
                m_isOlderFormat = bool(theme);
            }
            if (!theme)
                return fail(
                    2, QStringLiteral("Theme Could Not Be Loaded"),
                    QStringLiteral("The theme file at '%1' could not be read.").arg(m_fileURL.toLocalFile()));
            importTheme(theme);
        });
    });
}

bool ImportThemeAction::writeConvertedTheme(const VLTheme& theme, ErrorPtr* error) const
{
    const QString destination = m_destinationFileURL.toLocalFile();
    // This error reaches the user as the underlying error of code 4, as does one from
    // copyThemeFile().
    if (!m_replacesFile && QFileInfo::exists(destination)) {
        ::setError(error,
                   VLThemeErrors::error(
                       VLThemesErrorCode::FileExists,
                       QCoreApplication::translate("ThemeActions", "The theme could not be imported."),
                       QCoreApplication::translate("ThemeActions", "A file of that name is already there."),
                       destination));
        return false;
    }
    return WriteThemeOperation::writeThemeFile(destination, theme, error);
}

void ImportThemeAction::importTheme(const VLThemePtr& theme)
{
    const QString destination = m_destinationFileURL.toLocalFile();
    // With m_replacesFile set, the theme stored at the destination is no clash, since its file is
    // about to be replaced; a theme of the same name in another file still is. cleanPath makes
    // "themes//a" and "themes/a" compare equal.
    for (const VLThemePtr& loaded : m_loadedThemes) {
        // The theme whose file the user agreed to overwrite.
        if (m_replacesFile &&
            QDir::cleanPath(loaded->fileURL().toLocalFile()) == QDir::cleanPath(destination))
            continue;
        // Tested before the identifier, so a loaded theme that shares both is reported as a name
        // clash, code 1.
        if (loaded->name() == theme->name())
            return fail(1, QStringLiteral("Theme Exists"),
                        QStringLiteral("A theme named '%1' already exists.").arg(theme->name()));
        if (loaded->identifier() == theme->identifier())
            return fail(
                0, QStringLiteral("Theme Exists"),
                QStringLiteral("A theme with identifier '%1' already exists.").arg(theme->identifier()));
    }
    ErrorPtr copyError;
    // An older file has to be written anew: a byte copy would keep the format that the load in
    // main() just refused, and the read below would end in code 3.
    if (!(m_isOlderFormat ? writeConvertedTheme(*theme, &copyError)
                          : ExportThemeAction::copyThemeFile(m_fileURL.toLocalFile(), destination,
                                                             m_replacesFile, &copyError)))
        return fail(4, QStringLiteral("Theme Could Not Be Imported"),
                    QStringLiteral("The theme file at '%1' could not be imported.").arg(destination),
                    copyError);
    const std::weak_ptr<VLAction> weak = weak_from_this();
    // The result is read back from its new place, so the name stored below comes from a theme that
    // is known to load from there.
    ThemeQueue::enqueueLoadThemeOperation(
        m_destinationFileURL, [this, weak](const VLThemePtr& imported, const ErrorPtr& error) {
            if (!weak.lock())
                return;
            if (!imported)
                return fail(3, QStringLiteral("Theme Could Not Be Loaded"),
                            QStringLiteral("The imported theme file at '%1' could not be read.")
                                .arg(m_destinationFileURL.toLocalFile()),
                            error);
            m_importedTheme = imported;
            m_userDefaults.setValue(m_userDefaultsKey, imported->name());
            // Posted after the name is stored, so that whoever reloads on this notice already
            // finds the imported theme chosen.
            ThemeQueue::postThemesDidChange();
            // Ends once the choice is on disk; the main thread goes on meanwhile.
            m_userDefaults.synchronize([this, weak] {
                // The action may have gone while the defaults were being written, so it is looked
                // up again.
                if (weak.lock())
                    actionDidFinish();
            });
        });
}

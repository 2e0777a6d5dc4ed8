#pragma once

#include "VLAction.h"
#include "VLTheme.h"

#include <QList>
#include <QUrl>

class UserDefaults;

// Copies a theme file from anywhere into the themes folder, named after its theme, refusing a
// theme whose name or identifier another theme of the folder has; the imported theme becomes the
// active theme of the key's appearance. The user's file stays where it is. Errors are those of
// "com.kadrano.Velto3.Themes.Import", codes 0 to 4.
class ImportThemeAction : public VLAction {
public:
    ImportThemeAction(QUrl themesFolderURL, QUrl fileURL, QUrl destinationFileURL, QString userDefaultsKey,
                      UserDefaults& userDefaults, bool replacesFile);

    const VLThemePtr& importedTheme() const { return m_importedTheme; }

protected:
    void main() override;

private:
    void importTheme(const VLThemePtr& theme);
    // The converted theme of an older file, written as a current one.
    bool writeConvertedTheme(const VLTheme& theme, ErrorPtr* error) const;
    void fail(int code, const QString& title, const QString& text, const ErrorPtr& underlyingError = {});

    const QUrl m_themesFolderURL;
    const QUrl m_fileURL;
    const QUrl m_destinationFileURL;
    const QString m_userDefaultsKey;
    VLThemePtr m_importedTheme;
    UserDefaults& m_userDefaults;
    const bool m_replacesFile;
    bool m_isOlderFormat = false;
    QList<VLThemePtr> m_loadedThemes;
};

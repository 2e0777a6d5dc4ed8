#pragma once

#include <QString>
#include <QUrl>

class VLTheme;

inline constexpr char VLThemeFileExtension[] = "veltotheme";
// The desktop's name of the theme file type (resources/velto-theme.xml).
inline constexpr char VLThemeFileMIMEType[] = "application/x-velto-theme";

// Where theme files are, and the one rule for the names they can carry. Touches no disk.
class VLThemeFileLocations {
public:
    static constexpr int MaximumThemeNameLength = 200;
    // The biggest theme file read; real ones are well under a kilobyte.
    static constexpr qint64 MaximumThemeFileSize = 1024 * 1024;

    // The application's data folder followed by "Themes".
    static QUrl themesFolderURL();
    // The file a theme of that name gets in the themes folder.
    static QUrl themeFileURLWithName(const QString& name);
    static QUrl themeFileURLWithTheme(const VLTheme& theme);
    static QUrl themeFileURLWithFileName(const QString& fileName);
    // The name plus the extension, the file name exactly as the name reads.
    static QString themeFileName(const QString& name);

    // A name is its own file name: trimmed, not empty, at most 200 characters, no '/', NUL or
    // other control character, and no leading '.' (a hidden file, or a path out of the folder).
    static bool isValidThemeName(const QString& name);
};

/*
 * Derives the path of a theme file from its name in steps: the name gets the extension, and the
 * file name is joined to the themes folder. The result is a mere path, which says nothing of
 * whether the file exists.
 */
#include "VLThemeFileLocations.h"

#include "VLTheme.h"

#include <QDir>
#include <QStandardPaths>

QUrl VLThemeFileLocations::themesFolderURL()
{
    return QUrl::fromLocalFile(QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                                   .filePath(QStringLiteral("Themes")));
}

QUrl VLThemeFileLocations::themeFileURLWithName(const QString& name)
{
    return themeFileURLWithFileName(themeFileName(name));
}

QUrl VLThemeFileLocations::themeFileURLWithTheme(const VLTheme& theme)
{
    return themeFileURLWithName(theme.name());
}

QUrl VLThemeFileLocations::themeFileURLWithFileName(const QString& fileName)
{
    return QUrl::fromLocalFile(QDir(themesFolderURL().toLocalFile()).filePath(fileName));
}

QString VLThemeFileLocations::themeFileName(const QString& name)
{
    return name + QLatin1Char('.') + QLatin1String(VLThemeFileExtension);
}

// Length counts UTF-16 units: 200 pass, 201 do not. Spaces inside a name are fine, as in
// "Solarized (Dark)". "../x" already fails at its leading dot, "a/b" in the loop below.
bool VLThemeFileLocations::isValidThemeName(const QString& name)
{
    if (name.isEmpty() || name.size() > MaximumThemeNameLength || name != name.trimmed() ||
        name.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar character : name)
        if (character == QLatin1Char('/') || character.category() == QChar::Other_Control)
            return false;
    return true;
}

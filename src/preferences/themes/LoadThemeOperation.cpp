/*
 * Reads, decodes and checks one theme file; execute() runs the static loadThemeFile() on its URL
 * and keeps the result.
 */
#include "LoadThemeOperation.h"

#include "ThemeSerialization.h"
#include "VLThemeFileLocations.h"

LoadThemeOperation::LoadThemeOperation(QUrl url)
    : m_url(std::move(url))
{
}

VLThemePtr LoadThemeOperation::loadThemeFile(const QString& path)
{
    const std::optional<QByteArray> data = ThemeSerialization::readThemeFile(path);
    VLThemePtr theme = data ? ThemeSerialization::themeFromFileData(*data) : nullptr;
    if (!theme || !VLThemeFileLocations::isValidThemeName(theme->name()))
        return nullptr;
    // Decoding sees only the bytes, so the theme learns its file here.
    theme->setFileURL(QUrl::fromLocalFile(path));
    return theme;
}

void LoadThemeOperation::execute()
{
    m_theme = loadThemeFile(m_url.toLocalFile());
}

#pragma once

#include "VLTheme.h"

#include <QByteArray>
#include <QString>

// A theme's file text: the current format as indented JSON, and back. Readers never say why a
// text was refused.
class ThemeSerialization {
public:
    // Empty when the theme cannot be written.
    static QString jsonStringFromTheme(const VLTheme& theme);
    static VLThemePtr themeFromJSONString(const QString& text);
    // The bytes of a file; refused above the size limit of theme files or when not UTF-8.
    static VLThemePtr themeFromFileData(const QByteArray& data);
    // The file's bytes, or none when it cannot be read or passes the size limit.
    static std::optional<QByteArray> readThemeFile(const QString& path);
};

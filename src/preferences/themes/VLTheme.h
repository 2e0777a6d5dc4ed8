#pragma once

#include "VLColorInfo.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <optional>

class VLTheme;
using VLThemePtr = std::shared_ptr<VLTheme>;

// A named font and four colours for the text of diffs, blame and file contents. Shared by
// reference and changed on the main thread only; operations work on copies.
class VLTheme {
public:
    static constexpr qint64 CurrentVersion = 4;
    // The default themes' text: near the palette's, never so faint that it reads as disabled.
    static constexpr double DefaultTextAlpha = 0.85;

    VLTheme(QString identifier, QString name, QString fontName, float fontSize, VLColorInfo textColor,
            VLColorInfo addedColor, VLColorInfo deletedColor, VLColorInfo backgroundColor, qint64 version);

    const QString& identifier() const { return m_identifier; }
    qint64 version() const { return m_version; }
    void setVersion(qint64 version) { m_version = version; }
    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    const QString& fontName() const { return m_fontName; }
    void setFontName(const QString& fontName) { m_fontName = fontName; }
    float fontSize() const { return m_fontSize; }
    void setFontSize(float fontSize) { m_fontSize = fontSize; }
    const VLColorInfo& textColor() const { return m_textColor; }
    void setTextColor(const VLColorInfo& color) { m_textColor = color; }
    const VLColorInfo& addedColor() const { return m_addedColor; }
    void setAddedColor(const VLColorInfo& color) { m_addedColor = color; }
    const VLColorInfo& deletedColor() const { return m_deletedColor; }
    void setDeletedColor(const VLColorInfo& color) { m_deletedColor = color; }
    const VLColorInfo& backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const VLColorInfo& color) { m_backgroundColor = color; }
    // The file the theme was read from; empty for a theme not read from the themes folder. Every
    // change of a read theme acts on this file, whatever it is called.
    const QUrl& fileURL() const { return m_fileURL; }
    void setFileURL(const QUrl& fileURL) { m_fileURL = fileURL; }

    // Equal name and version; identifier, font and colours take no part.
    bool isEqual(const VLTheme& other) const;

    QVariantMap dictionaryRepresentation() const;
    // None unless the dictionary follows the current format (version 4 or later) with a finite,
    // positive font size. The name is not judged here: callers decide what a refused name means.
    static VLThemePtr fromDictionary(const QVariantMap& dictionary);

    // Whether the URL's extension is exactly "veltotheme".
    static bool isThemeFileAt(const QUrl& fileURL);

    // The built-ins: each call makes new identifiers; all use the platform's fixed-pitch font.
    static VLThemePtr makeDefaultLightTheme(const QString& name);
    static VLThemePtr makeDefaultDarkTheme(const QString& name);
    static VLThemePtr makeMonokaiTheme();
    static VLThemePtr makeSolarizedLightTheme();
    static VLThemePtr makeSolarizedDarkTheme();
    static VLThemePtr makeTwilightTheme();
    // Whether the built-ins made now name this machine's fixed-pitch family: not once the
    // application quits (a theme load still running on its queue then), when they take the generic
    // "monospace"; that stays so to the end.
    static bool resolvesFixedPitchFamily();
    // A fresh upper-case UUID text.
    static QString newIdentifier();

private:
    QString m_identifier;
    QString m_name;
    QString m_fontName;
    float m_fontSize;
    VLColorInfo m_textColor;
    VLColorInfo m_addedColor;
    VLColorInfo m_deletedColor;
    VLColorInfo m_backgroundColor;
    qint64 m_version;
    QUrl m_fileURL;
};

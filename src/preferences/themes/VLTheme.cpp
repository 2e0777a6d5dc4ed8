/*
 * Builds themes from three sources: plain values, a dictionary read from a file, and the fixed
 * colours of the built-ins. The built-ins go through one helper that gives each a new identifier,
 * the machine's fixed-pitch family, size 11 and the current version. Reading and writing use the
 * same nine keys, so a dictionary made here can be read back. Reading checks each member before a
 * theme is made, and one bad member refuses the whole theme.
 */
#include "VLTheme.h"

#include "ThemeDictionaryKeys.h"
#include "VLThemeFileLocations.h"
#include "VLThemeNames.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QUuid>

namespace {

// The alpha stands apart from the hex text, which holds six digits and no alpha of its own.
VLColorInfo color(const char* hex, double alpha)
{
    return VLColorInfo(VLColorInfo::CurrentVersion, alpha, QString::fromLatin1(hex));
}

// The built-ins name the platform's fixed-pitch family as it resolves ("monospace" names no
// installed family): a named face absent here would leave diffs in a proportional font.
QString fixedPitchFamily()
{
    // This test has to come before the font database is asked, since asking it while the
    // application closes aborts.
    if (!VLTheme::resolvesFixedPitchFamily())
        return QStringLiteral("monospace");
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
}

// The four colours share one type, so the compiler cannot catch a swap: text, added, deleted,
// background, in the constructor's order.
VLThemePtr builtIn(const QString& name, VLColorInfo text, VLColorInfo added, VLColorInfo deleted,
                   VLColorInfo background)
{
    return std::make_shared<VLTheme>(VLTheme::newIdentifier(), name, fixedPitchFamily(), 11.0f, text, added,
                                     deleted, background, VLTheme::CurrentVersion);
}

// Gives none both for a member that is missing or no map and for a map VLColorInfo refuses, so the
// caller needs one test for either case.
std::optional<VLColorInfo> colorMember(const QVariantMap& dictionary, ThemeDictionaryKeys::Key key)
{
    const QVariant value = dictionary.value(ThemeDictionaryKeys::text(key));
    // A missing key yields an invalid variant, whose type is no map either, so it leaves here too.
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return VLColorInfo::fromDictionary(value.toMap());
}

} // namespace

// The file URL is no parameter and starts empty; whoever reads a theme from a file sets it
// afterwards.
VLTheme::VLTheme(QString identifier, QString name, QString fontName, float fontSize, VLColorInfo textColor,
                 VLColorInfo addedColor, VLColorInfo deletedColor, VLColorInfo backgroundColor,
                 qint64 version)
    : m_identifier(std::move(identifier))
    , m_name(std::move(name))
    , m_fontName(std::move(fontName))
    , m_fontSize(fontSize)
    , m_textColor(std::move(textColor))
    , m_addedColor(std::move(addedColor))
    , m_deletedColor(std::move(deletedColor))
    , m_backgroundColor(std::move(backgroundColor))
    , m_version(version)
{
}

bool VLTheme::isEqual(const VLTheme& other) const
{
    return m_name == other.m_name && m_version == other.m_version;
}

// Writes the theme's own version, not CurrentVersion, so a theme read as version 5 is written as
// version 5. The file URL is left out, because it tells where the theme lies and is no part of its
// content.
QVariantMap VLTheme::dictionaryRepresentation() const
{
    using Key = ThemeDictionaryKeys::Key;
    return {{ThemeDictionaryKeys::text(Key::Version), m_version},
            {ThemeDictionaryKeys::text(Key::Identifier), m_identifier},
            {ThemeDictionaryKeys::text(Key::Name), m_name},
            {ThemeDictionaryKeys::text(Key::FontName), m_fontName},
            {ThemeDictionaryKeys::text(Key::FontSize), double(m_fontSize)},
            {ThemeDictionaryKeys::text(Key::AddedColor), m_addedColor.dictionaryRepresentation()},
            {ThemeDictionaryKeys::text(Key::DeletedColor), m_deletedColor.dictionaryRepresentation()},
            {ThemeDictionaryKeys::text(Key::BackgroundColor), m_backgroundColor.dictionaryRepresentation()},
            {ThemeDictionaryKeys::text(Key::TextColor), m_textColor.dictionaryRepresentation()}};
}

VLThemePtr VLTheme::fromDictionary(const QVariantMap& dictionary)
{
    using Key = ThemeDictionaryKeys::Key;
    const auto member = [&](Key key) { return dictionary.value(ThemeDictionaryKeys::text(key)); };
    // A newer version passes as long as the members below still read: 5 is taken, 3 is refused,
    // and so is a missing version.
    const std::optional<qint64> version = ThemeDictionaryKeys::integerValue(member(Key::Version));
    if (!version || *version < CurrentVersion)
        return nullptr;
    const QVariant identifier = member(Key::Identifier);
    const QVariant name = member(Key::Name);
    const QVariant fontName = member(Key::FontName);
    // The types are compared before toString() because a variant converts silently: a name given
    // as the number 12 would otherwise become the text "12".
    if (identifier.typeId() != QMetaType::QString || name.typeId() != QMetaType::QString ||
        fontName.typeId() != QMetaType::QString)
        return nullptr;
    const std::optional<double> fontSize = ThemeDictionaryKeys::numberValue(member(Key::FontSize));
    // The upper bound also stops infinity, which the test for a positive size lets through. A size
    // of 1000 is still taken.
    if (!fontSize || *fontSize <= 0 || *fontSize > 1000)
        return nullptr;
    const std::optional<VLColorInfo> added = colorMember(dictionary, Key::AddedColor);
    const std::optional<VLColorInfo> deleted = colorMember(dictionary, Key::DeletedColor);
    const std::optional<VLColorInfo> background = colorMember(dictionary, Key::BackgroundColor);
    const std::optional<VLColorInfo> text = colorMember(dictionary, Key::TextColor);
    if (!added || !deleted || !background || !text)
        return nullptr;
    // The constructor takes the text colour first, unlike the order in which the colours are read
    // above.
    return std::make_shared<VLTheme>(identifier.toString(), name.toString(), fontName.toString(),
                                     float(*fontSize), *text, *added, *deleted, *background, *version);
}

// The suffix is what follows the last dot, compared with regard to case: "a.b.veltotheme" passes,
// "Mine.VELTOTHEME" does not.
bool VLTheme::isThemeFileAt(const QUrl& fileURL)
{
    return QFileInfo(fileURL.path()).suffix() == QLatin1String(VLThemeFileExtension);
}

// The added and deleted colours are mostly transparent, at alpha 0.15, and the dark default shares
// them; the two differ in text and background alone.
VLThemePtr VLTheme::makeDefaultLightTheme(const QString& name)
{
    return builtIn(name, color("#000000", DefaultTextAlpha), color("#62DA38", 0.15), color("#FF3A2F", 0.15),
                   color("#FFFFFF", 1.0));
}

VLThemePtr VLTheme::makeDefaultDarkTheme(const QString& name)
{
    return builtIn(name, color("#FFFFFF", DefaultTextAlpha), color("#62DA38", 0.15), color("#FF3A2F", 0.15),
                   color("#1D1E1E", 1.0));
}

VLThemePtr VLTheme::makeMonokaiTheme()
{
    return builtIn(QString::fromLatin1(VLMonokaiThemeName), color("#DCDDDD", 0.75), color("#899C24", 0.25),
                   color("#9F2B33", 0.35), color("#1D1E1E", 1.0));
}

VLThemePtr VLTheme::makeSolarizedLightTheme()
{
    return builtIn(QString::fromLatin1(VLSolarizedLightThemeName), color("#073642", 0.85),
                   color("#859900", 0.2), color("#DC322F", 0.25), color("#FDF6E3", 1.0));
}

VLThemePtr VLTheme::makeSolarizedDarkTheme()
{
    return builtIn(QString::fromLatin1(VLSolarizedDarkThemeName), color("#EEE8D5", 0.85),
                   color("#859900", 0.25), color("#DC322F", 0.35), color("#002B36", 1.0));
}

VLThemePtr VLTheme::makeTwilightTheme()
{
    return builtIn(QString::fromLatin1(VLTwilightThemeName), color("#DCDDDD", 0.85), color("#81AF34", 0.3),
                   color("#D15120", 0.4), color("#14191F", 1.0));
}

bool VLTheme::resolvesFixedPitchFamily()
{
    // The font database goes with the application, and asking it then aborts.
    return qGuiApp && !QCoreApplication::closingDown();
}

// Without braces the text has 36 characters: 32 hex digits and four hyphens.
QString VLTheme::newIdentifier()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

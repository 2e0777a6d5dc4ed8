/*
 * Builds a theme from the dictionary of an older file, or gives null as soon as a member is
 * missing or of the wrong type. The colour reader is a parameter, so formats that differ only in
 * their colours share this code.
 */
#include "ThemeReaderV3.h"

#include "ColorInfoReaderV2.h"
#include "ThemeDictionaryKeys.h"

VLThemePtr ThemeReaderV3::themeFromDictionary(const QVariantMap& dictionary)
{
    return themeFromDictionary(dictionary, &ColorInfoReaderV2::colorInfoFromDictionary);
}

VLThemePtr ThemeReaderV3::themeFromDictionary(const QVariantMap& dictionary, ColorReader readColor)
{
    const QVariant identifier = dictionary.value(QStringLiteral("identifierKey"));
    const QVariant name = dictionary.value(QStringLiteral("nameKey"));
    const QVariant fontName = dictionary.value(QStringLiteral("fontNameKey"));
    // The types are compared exactly: a missing member or a number in place of a name is refused,
    // not converted to text.
    if (identifier.typeId() != QMetaType::QString || name.typeId() != QMetaType::QString ||
        fontName.typeId() != QMetaType::QString)
        return nullptr;
    const std::optional<double> fontSize =
        ThemeDictionaryKeys::numberValue(dictionary.value(QStringLiteral("fontSizeKey")));
    // A size of 1000 passes, 0 and 1000.5 do not.
    if (!fontSize || *fontSize <= 0 || *fontSize > 1000)
        return nullptr;
    const auto color = [&](const char* key) -> std::optional<VLColorInfo> {
        const QVariant value = dictionary.value(QString::fromLatin1(key));
        if (value.typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        return readColor(value.toMap());
    };
    const std::optional<VLColorInfo> added = color("addedColorKey");
    const std::optional<VLColorInfo> deleted = color("deletedColorKey");
    const std::optional<VLColorInfo> background = color("backgroundColorKey");
    const std::optional<VLColorInfo> text = color("textColorKey");
    if (!added || !deleted || !background || !text)
        return nullptr;
    // The colours are passed in another order than they were read: text first, then added, deleted
    // and background. All four have one type, so the compiler would not notice a swap.
    return std::make_shared<VLTheme>(identifier.toString(), name.toString(), fontName.toString(),
                                     float(*fontSize), *text, *added, *deleted, *background,
                                     VLTheme::CurrentVersion);
}

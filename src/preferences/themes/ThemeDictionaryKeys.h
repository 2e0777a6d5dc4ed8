#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The member names of a theme object in a theme file, and the typed reading of its values.
class ThemeDictionaryKeys {
public:
    enum class Key {
        Version,
        Identifier,
        Name,
        FontName,
        FontSize,
        AddedColor,
        DeletedColor,
        BackgroundColor,
        TextColor
    };

    static QString text(Key key);
    // A JSON integer (a whole double within range); none for any other value.
    static std::optional<qint64> integerValue(const QVariant& value);
    // A finite JSON number; none for any other value.
    static std::optional<double> numberValue(const QVariant& value);
};

// The member names of a colour object in a theme file.
class ColorInfoDictionaryKeys {
public:
    enum class Key { Version, Alpha, HexValue };

    static QString text(Key key);
};

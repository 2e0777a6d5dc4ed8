#pragma once

#include <QString>
#include <QVariantMap>
#include <optional>

// One colour of a theme: red, green and blue as six hexadecimal digits (with or without '#', as
// the file had them) and an opacity. A value; the text is checked when it is read from a file.
class VLColorInfo {
public:
    static constexpr qint64 CurrentVersion = 3;

    VLColorInfo(qint64 version, double alpha, QString hexValue);

    qint64 version() const { return m_version; }
    double alpha() const { return m_alpha; }
    const QString& hexValue() const { return m_hexValue; }
    // Alpha and hex text, exactly; the version takes no part.
    bool operator==(const VLColorInfo& other) const;

    QVariantMap dictionaryRepresentation() const;
    // None unless "version" is an integer of at least 3, "alpha" a finite number and "hexValue"
    // six hexadecimal digits with an optional '#'.
    static std::optional<VLColorInfo> fromDictionary(const QVariantMap& dictionary);
    // Six hexadecimal digits, with or without one leading '#'.
    static bool isHexColorText(const QString& text);

private:
    qint64 m_version;
    double m_alpha;
    QString m_hexValue;
};

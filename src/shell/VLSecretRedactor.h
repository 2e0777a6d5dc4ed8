#pragma once

#include <QString>

class Error;
#include <QVariant>

inline constexpr char VLRedactedText[] = "<redacted>";

// Removes secrets from texts that leave the application (reports, logs): the user info of URLs,
// authorisation headers, secret query parameters and tokens of known shapes. Nothing else changes,
// so that a redacted report keeps its keys and structure.
class VLSecretRedactor {
public:
    static QString redactedString(const QString& text);
    // Walks dictionaries and arrays. Every string is redacted, keys included; under a key that names
    // a secret (token, password, credential, header...) every string becomes VLRedactedText.
    static QVariant redactedValue(const QVariant& value);
    static bool isSecretName(const QString& name);
    // The error as debugDescription() writes it, with every user-info value and nested error redacted.
    static QString redactedDescriptionOfError(const Error& error);
};

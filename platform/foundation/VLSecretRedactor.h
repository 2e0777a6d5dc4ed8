#pragma once

#include <QString>
#include <QVariant>

inline constexpr char VLRedactedText[] = "<redacted>";

// The one rule for what is secret, for every text that leaves the application (error
// descriptions, logs, reports, the environment of a failed git): the user info of URLs and of
// proxies, authorisation and other secret headers, secret query parameters and option values,
// secret-named assignments and tokens of known shapes. Nothing else changes, so that a redacted
// report keeps its keys and structure.
class VLSecretRedactor {
public:
    static QString redactedString(const QString& text);
    // Names like token, password, pass, pwd, secret, key, cookie, auth, credential, session, header,
    // taken as words of the name ("DOCKER_PASS", "http.extraHeader"; not "GIT_ASKPASS", not "PWD").
    static bool isSecretName(const QString& name);
    // "https_proxy", "http.proxy", "http.<url>.proxy", "remote.<name>.proxy".
    static bool isProxyName(const QString& name);
    // The value of a variable or setting: all of it under a secret name, any user info under a
    // proxy name ("user@proxy:3128" too), else as redactedString.
    static QString redactedValueForName(const QString& name, const QString& value);
    // Walks dictionaries and arrays, keys included, each value by the rule of its key.
    static QVariant redactedValue(const QVariant& value);
};

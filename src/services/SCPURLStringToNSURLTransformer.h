#pragma once

#include <QString>
#include <QUrl>

// Between scp-style SSH addresses ("git@host:team/repo.git") and ssh URLs.
class SCPURLStringToNSURLTransformer {
public:
    // Not empty, no "://", and one ":" with text after it.
    static bool isSCPURLString(const QString& string);
    // "ssh://" and the address with its ":" (and a "/" right after it) turned into "/"; an
    // invalid URL for any other string.
    static QUrl URLFromSCPURLString(const QString& string);
    // "user@host:path" of an ssh URL with a path, the port dropped; empty for any other URL.
    static QString SCPURLStringFromNSURL(const QUrl& url);
};

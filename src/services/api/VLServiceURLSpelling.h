#pragma once

#include <QString>
#include <QUrl>

// An address in the spelling a record keeps it in: QUrl's fully encoded form. A service's text
// that is plainly in that form already is taken as it is, without making a URL: reading the two
// addresses of every fetched repository into URLs and back cost as much as the rest of its
// decoding.
class VLServiceURLSpelling {
public:
    // Null for an empty URL.
    static QString storedSpelling(const QUrl& url);
    // The same as the URL the text reads as would give.
    static QString storedSpelling(const QString& text);
    // "http(s)://host[:port][/path]" of a plain host, port and path: a text already in that
    // spelling, of which a URL would case, encode, decode or drop nothing.
    static bool isPlainHTTPAddress(QStringView text);
};

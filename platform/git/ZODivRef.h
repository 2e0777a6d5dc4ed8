#pragma once

#include <QByteArrayView>
#include <QString>

class ZODivRef {
public:
    // The rules of `git check-ref-format --allow-onelevel`: a one-level name such as "main" is
    // valid, since branch and tag names are checked without their "refs/heads/" prefix. A name
    // beginning with "-" is refused as well, so that it is never taken for an option.
    static bool isValidRefName(const QString& name);
    // Why those rules refuse the name, as a sentence for the user ("A name cannot hold “..”."); empty
    // for a valid name.
    static QString refNameFault(const QString& name);
    // A full object name as git prints it: 40 (SHA-1) or 64 (SHA-256) lower-case hex digits.
    static bool isObjectName(QByteArrayView text);
};

#pragma once

#include <QString>
#include <QVariant>

// One search of a scope: the text the user typed under a filter, and what the text stands for (the
// accepted suggestion's object, or the date a date filter's text was converted to). Tokens are the
// same token when their identifiers are equal: saving a changed copy updates the stored one.
struct VLSearchToken {
    QString identifier;
    QString filterName;
    QString searchText;
    QVariant representedObject;

    // A token with a new identifier.
    static VLSearchToken tokenWithFilter(const QString& filterName, const QString& searchText = QString(),
                                         const QVariant& representedObject = QVariant());
    // "filter: text", for logs.
    QString description() const { return filterName + QStringLiteral(": ") + searchText; }

    bool operator==(const VLSearchToken& other) const = default;
};

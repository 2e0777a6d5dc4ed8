#pragma once

#include <QList>
#include <QSet>
#include <QString>

// A service may list one entry twice on a page: the first of each identifier stands.
template <typename Adapter, typename IdentifierOf>
QList<Adapter> firstEntryOfEachIdentifier(const QList<Adapter>& page, IdentifierOf identifierOf)
{
    QList<Adapter> unique;
    QSet<QString> identifiers;
    for (const Adapter& entry : page) {
        const QString identifier = identifierOf(*entry);
        if (!identifiers.contains(identifier)) {
            identifiers.insert(identifier);
            unique.append(entry);
        }
    }
    return unique;
}

#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <memory>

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

// A page of the service's values, each read through Adapter, as the operation's list of adapters.
template <typename Adapters, typename Adapter, typename Value>
Adapters adaptedPage(const QList<Value>& values)
{
    Adapters page;
    page.reserve(values.size());
    for (const Value& value : values)
        page.append(std::make_shared<Adapter>(value));
    return page;
}

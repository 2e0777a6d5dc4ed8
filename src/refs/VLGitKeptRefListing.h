#pragma once

#include "FetchRequest.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <mutex>
#include <optional>

// What one ref reload of a repository (its branches, or its tags) merged into the store last, as
// one compact listing: per ref its full name and the values the records hold. A reload whose git
// listing encodes to the kept one knows the records are in line without reading them. Anything
// else that writes such records drops it (VLGitKeptRefListings). Used from any thread.
class VLGitKeptRefListing {
public:
    // Appends one ref's entry: its full name (empty for a detached HEAD) and the values kept for it.
    static void appendEntry(QByteArray& listing, const QString& fullRefName, QByteArrayView values);
    // Appends a hexadecimal object name as its bytes (half the room of its text).
    static void appendObjectName(QByteArray& values, const QString& hexadecimalName);
    // The predicates that fetch the records of the names in parts of a few hundred (a bound value
    // each), or all records of the scope when no names are given.
    static QList<Predicate> predicatesForRefNames(const Predicate& scope, const QSet<QString>& fullRefNames);

    // The state a reload begins from; a listing kept under an older generation is not kept.
    quint64 generation() const;
    // The full names whose entries differ between a new listing and the kept one (added, removed or
    // changed; none when the records hold the new listing already); nothing when no listing is kept.
    std::optional<QSet<QString>> changedRefNames(const QByteArray& listing) const;
    // Keeps what a reload begun at the generation merged, unless the records changed meanwhile.
    void keep(QByteArray listing, quint64 generation);
    // The records may differ from the kept listing now: the next reload reads them all.
    void drop();
    // The memory the kept listing takes.
    qsizetype keptBytes() const;

private:
    mutable std::mutex m_mutex;
    QByteArray m_listing;
    bool m_isKept = false;
    quint64 m_generation = 0;
};

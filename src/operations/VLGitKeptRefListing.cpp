/*
 * Packs refs and their values into one byte array, finds which refs differ between two such
 * arrays, and keeps the latest array for reuse. The static functions build and compare listings
 * without shared state; the kept listing, its flag and the generation counter are guarded by one
 * mutex. A caller reads the generation before it gathers a listing and passes it to keep, which
 * ignores the listing if drop ran in between.
 */
#include "VLGitKeptRefListing.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <QtEndian>

namespace {

// An entry is its length (4 bytes), the full name in UTF-8, a NUL, then the values.
constexpr qsizetype LengthSize = 4;
constexpr qsizetype FetchedNamesCount = 500;

// The views point into the listing's bytes, so the listing must outlive the map and stay
// unmodified. For a name that occurs twice the last entry wins.
QHash<QByteArrayView, QByteArrayView> entriesByName(const QByteArray& listing)
{
    QHash<QByteArrayView, QByteArrayView> entries;
    qsizetype offset = 0;
    while (offset + LengthSize <= listing.size()) {
        const qsizetype length = qFromLittleEndian<quint32>(listing.constData() + offset);
        const QByteArrayView entry(listing.constData() + offset + LengthSize, length);
        entries.insert(entry.first(entry.indexOf('\0')), entry);
        offset += LengthSize + length;
    }
    return entries;
}

int hexadecimalDigit(QChar character)
{
    const char16_t c = character.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

} // namespace

void VLGitKeptRefListing::appendEntry(QByteArray& listing, const QString& fullRefName, QByteArrayView values)
{
    const QByteArray name = fullRefName.toUtf8();
    char length[LengthSize];
    // The length leaves out its own 4 bytes: a 12-byte name with 21 bytes of values stores 12 + 1
    // + 21 = 34, and the reader moves on by 38.
    qToLittleEndian<quint32>(quint32(name.size() + 1 + values.size()), length);
    listing.append(length, LengthSize);
    listing.append(name);
    listing.append('\0');
    listing.append(values);
}

void VLGitKeptRefListing::appendObjectName(QByteArray& values, const QString& hexadecimalName)
{
    // Git writes object names in lower-case hexadecimal; anything else is kept as its text.
    const qsizetype size = hexadecimalName.size();
    bool isHexadecimal = size % 2 == 0;
    for (qsizetype i = 0; isHexadecimal && i < size; ++i)
        isHexadecimal = hexadecimalDigit(hexadecimalName[i]) >= 0;
    if (!isHexadecimal) {
        const QByteArray text = hexadecimalName.toUtf8();
        // Marks a text where a byte count would stand; the 40 digits of a SHA-1 name give 20 and
        // the 64 of a SHA-256 name give 32, so neither is mistaken for it.
        values.append(char(0xff));
        values.append(char(text.size()));
        values.append(text);
        return;
    }
    // Two digits share a byte: "a3" becomes 10 << 4 | 3 = 163.
    values.append(char(size / 2));
    for (qsizetype i = 0; i < size; i += 2)
        values.append(
            char(hexadecimalDigit(hexadecimalName[i]) << 4 | hexadecimalDigit(hexadecimalName[i + 1])));
}

// Answers names added, removed or altered, whichever listing is the older. With a=1, b=2 against
// b=3, c=4, the loop reports b and c, and a is left over for the end.
QSet<QString> VLGitKeptRefListing::changedRefNames(const QByteArray& listing, const QByteArray& otherListing)
{
    QHash<QByteArrayView, QByteArrayView> entries = entriesByName(listing);
    QSet<QString> changed;
    qsizetype offset = 0;
    while (offset + LengthSize <= otherListing.size()) {
        const qsizetype length = qFromLittleEndian<quint32>(otherListing.constData() + offset);
        const QByteArrayView entry(otherListing.constData() + offset + LengthSize, length);
        const QByteArrayView name = entry.first(entry.indexOf('\0'));
        const auto kept = entries.constFind(name);
        if (kept == entries.cend() || *kept != entry)
            changed.insert(QString::fromUtf8(name));
        // Names found in both listings are taken out, altered or not, so that what remains exists
        // only in the first.
        if (kept != entries.cend())
            entries.erase(kept);
        offset += LengthSize + length;
    }
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        changed.insert(QString::fromUtf8(it.key()));
    return changed;
}

QList<Predicate> VLGitKeptRefListing::predicatesForRefNames(const Predicate& scope,
                                                            const QSet<QString>& fullRefNames)
{
    // No names means no restriction: the answer covers the whole scope, not nothing.
    if (fullRefNames.isEmpty())
        return {scope};
    QList<Predicate> predicates;
    const QStringList names(fullRefNames.cbegin(), fullRefNames.cend());
    // Splits the names so that no predicate grows without bound: 1200 names give three, of 500,
    // 500 and 200.
    for (qsizetype i = 0; i < names.size(); i += FetchedNamesCount) {
        const QStringList part = names.mid(i, FetchedNamesCount);
        predicates.append(
            scope && Predicate::in(QStringLiteral("fullRefName"), QVariantList(part.cbegin(), part.cend())));
    }
    return predicates;
}

quint64 VLGitKeptRefListing::generation() const
{
    std::lock_guard lock(m_mutex);
    return m_generation;
}

std::optional<QByteArray> VLGitKeptRefListing::keptListing() const
{
    std::lock_guard lock(m_mutex);
    // The flag tells "nothing kept" from a kept listing that is empty, as for a repository without
    // refs.
    if (!m_isKept)
        return std::nullopt;
    return m_listing;
}

bool VLGitKeptRefListing::holds(const QByteArray& listing) const
{
    std::lock_guard lock(m_mutex);
    return m_isKept && m_listing == listing;
}

void VLGitKeptRefListing::keep(QByteArray listing, quint64 generation)
{
    std::lock_guard lock(m_mutex);
    // If a load began at generation 7 and a drop made it 8, its listing may predate the change and
    // must not be kept.
    if (generation != m_generation)
        return;
    m_listing = std::move(listing);
    // Gives back the spare room that appending left, which keptBytes would otherwise count.
    m_listing.squeeze();
    m_isKept = true;
}

void VLGitKeptRefListing::drop()
{
    std::lock_guard lock(m_mutex);
    ++m_generation;
    m_isKept = false;
    m_listing = QByteArray();
}

qsizetype VLGitKeptRefListing::keptBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_isKept ? m_listing.capacity() : 0;
}

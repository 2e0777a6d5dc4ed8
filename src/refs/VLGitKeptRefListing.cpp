/*
 * Encodes refs as a compact byte listing and compares a new listing with the kept one to find the
 * names that differ. A caller takes generation() before it reads the refs, builds the listing with
 * the append functions, asks changedRefNames() and, once the records are merged, calls keep() with
 * that generation. A drop() in between raises the generation, so the late keep() does nothing. One
 * mutex guards the kept bytes, the flag and the generation; the static functions touch none of
 * them.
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

// Calls visit(name, entry) for each entry of a listing, in order.
template <typename Visit> void forEachEntry(const QByteArray& listing, Visit visit)
{
    qsizetype offset = 0;
    // Lengths and the NUL are taken as appendEntry() wrote them, so only listings built by it may
    // come here.
    while (offset + LengthSize <= listing.size()) {
        const qsizetype length = qFromLittleEndian<quint32>(listing.constData() + offset);
        // A view into the listing, not a copy: a visitor may hold it only while the listing stays
        // unchanged.
        const QByteArrayView entry(listing.constData() + offset + LengthSize, length);
        visit(entry.first(entry.indexOf('\0')), entry);
        offset += LengthSize + length;
    }
}

int hexadecimalDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    // Upper-case letters count as no digit, because decoding them would make "AB" and "ab" encode
    // alike.
    return -1;
}

// Ref names are nearly always ASCII: their bytes are copied without a converted copy.
void appendUtf8(QByteArray& bytes, const QString& text)
{
    const char16_t* const characters = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (characters[i] >= 0x80) {
            // Nothing has been appended yet at this point, so the whole text can be converted
            // without leaving a half-copied start.
            bytes.append(text.toUtf8());
            return;
        }
    }
    const qsizetype start = bytes.size();
    bytes.resize(start + size);
    char* const out = bytes.data() + start;
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char(characters[i]);
}

} // namespace

void VLGitKeptRefListing::appendEntry(QByteArray& listing, const QString& fullRefName, QByteArrayView values)
{
    const qsizetype start = listing.size();
    // Room for the length, which is known only once the rest has been appended.
    listing.append(LengthSize, '\0');
    appendUtf8(listing, fullRefName);
    listing.append('\0');
    listing.append(values);
    // The length leaves out its own four bytes: "refs/tags/v1" (12), the NUL and a 40-digit object
    // name (1 + 20) give 34. The pointer is taken afresh because appending can move the buffer.
    qToLittleEndian<quint32>(quint32(listing.size() - start - LengthSize), listing.data() + start);
}

void VLGitKeptRefListing::appendObjectName(QByteArray& values, const QString& hexadecimalName)
{
    // Git writes object names in lower-case hexadecimal (40 or 64 digits); anything else is kept as
    // its text, so that two texts never encode alike.
    const char16_t* const digits = reinterpret_cast<const char16_t*>(hexadecimalName.utf16());
    const qsizetype size = hexadecimalName.size();
    char bytes[32];
    // 32 bytes hold the longest name of 64 digits; an odd or longer text goes the text way.
    bool isHexadecimal = size % 2 == 0 && size / 2 <= qsizetype(sizeof bytes);
    for (qsizetype i = 0; isHexadecimal && i < size; i += 2) {
        const int high = hexadecimalDigit(digits[i]);
        const int low = hexadecimalDigit(digits[i + 1]);
        isHexadecimal = high >= 0 && low >= 0;
        bytes[i / 2] = char(high << 4 | low);
    }
    if (!isHexadecimal) {
        // No byte count reaches 0xff, as counts end at 32, so this marks a text and the NUL ends
        // it.
        values.append(char(0xff));
        appendUtf8(values, hexadecimalName);
        values.append('\0');
        return;
    }
    // The count goes first (20 for 40 digits, 0 for an empty name), so names of different lengths
    // cannot run together.
    values.append(char(size / 2));
    values.append(bytes, size / 2);
}

QList<Predicate> VLGitKeptRefListing::predicatesForRefNames(const Predicate& scope,
                                                            const QSet<QString>& fullRefNames)
{
    // Empty means everything here, while an empty set from changedRefNames() means no change: a
    // caller must not pass that one on.
    if (fullRefNames.isEmpty())
        return {scope};
    QList<Predicate> predicates;
    const QStringList names(fullRefNames.cbegin(), fullRefNames.cend());
    // 1201 names give three predicates, of 500, 500 and 201 names.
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

std::optional<QSet<QString>> VLGitKeptRefListing::changedRefNames(const QByteArray& listing) const
{
    std::lock_guard lock(m_mutex);
    if (!m_isKept)
        return std::nullopt;
    // Equal bytes settle it without parsing. The same entries in another order miss this shortcut
    // but still come out as no change below.
    if (m_listing == listing)
        return QSet<QString>();
    // The views point into m_listing, which the lock keeps in place until the return.
    QHash<QByteArrayView, QByteArrayView> keptEntries;
    forEachEntry(m_listing,
                 [&](QByteArrayView name, QByteArrayView entry) { keptEntries.insert(name, entry); });
    QSet<QString> changed;
    forEachEntry(listing, [&](QByteArrayView name, QByteArrayView entry) {
        const auto kept = keptEntries.constFind(name);
        if (kept == keptEntries.cend() || *kept != entry)
            changed.insert(QString::fromUtf8(name));
        // Names met are taken out, so those left over at the end are the removed refs. Kept a=1,
        // b=2 against new b=3, c=4 reports b and c in this pass and a afterwards.
        if (kept != keptEntries.cend())
            keptEntries.erase(kept);
    });
    for (auto it = keptEntries.cbegin(); it != keptEntries.cend(); ++it)
        changed.insert(QString::fromUtf8(it.key()));
    return changed;
}

void VLGitKeptRefListing::keep(QByteArray listing, quint64 generation)
{
    std::lock_guard lock(m_mutex);
    // A reload that began at generation 4 finds 5 after a drop, and its listing may already be
    // behind the records.
    if (generation != m_generation)
        return;
    m_listing = std::move(listing);
    // Gives back the spare room left from appending, as the listing stays in memory between
    // reloads.
    m_listing.squeeze();
    m_isKept = true;
}

void VLGitKeptRefListing::drop()
{
    std::lock_guard lock(m_mutex);
    // Raised even when nothing is kept, since a reload may be running that has yet to call keep().
    ++m_generation;
    m_isKept = false;
    m_listing = QByteArray();
}

qsizetype VLGitKeptRefListing::keptBytes() const
{
    std::lock_guard lock(m_mutex);
    return m_isKept ? m_listing.capacity() : 0;
}

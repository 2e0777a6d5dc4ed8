#include "ZODivCommit.h"

#include <QHash>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <new>

namespace {
// Who wrote and who committed a commit; one value for each such couple of one parse.
struct People {
    const ZODivActor* author = nullptr;
    const ZODivActor* committer = nullptr;
};

// The people of one parse; a block keeps them while any of its commits lives. Only the builder
// adds to them, and a person never moves once added, so other threads read the people alone.
struct ActorStore {
    std::deque<ZODivActor> actors;
    std::deque<People> people;
};
} // namespace

// A block of records laid end to end: this header, then records at multiples of 8 bytes. It counts
// the handles to its records, and the builder's own hold while it fills the block.
struct ZODivCommit::Chunk {
    std::atomic<qint64> referenceCount{1};
    std::shared_ptr<const ActorStore> actors;

    static void release(Chunk* chunk)
    {
        if (chunk && chunk->referenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1) {
            chunk->~Chunk();
            ::operator delete(chunk);
        }
    }
};

// One commit: this header, then the commit hash, the tree hash and the parents' hashes (hashSize
// bytes each), the ref names and the message.
struct ZODivCommit::Record {
    quint32 chunkOffset = 0; // from the start of its block
    quint8 hashSize = 0;
    quint8 shortCommitHashLength = 0;
    quint16 parentCount = 0;
    quint32 refNamesSize = 0;
    quint32 messageSize = 0;
    qint64 authorTime = 0;
    qint64 committerTime = 0;
    const People* people = nullptr; // never null

    Chunk* chunk() const
    {
        return reinterpret_cast<Chunk*>(const_cast<char*>(reinterpret_cast<const char*>(this)) - chunkOffset);
    }
    const char* bytes() const { return reinterpret_cast<const char*>(this + 1); }
    char* bytes() { return reinterpret_cast<char*>(this + 1); }
    qsizetype hashesSize() const { return qsizetype(hashSize) * (2 + parentCount); }
    QByteArrayView hashAt(qsizetype index) const { return {bytes() + index * hashSize, hashSize}; }
    QByteArrayView refNames() const { return {bytes() + hashesSize(), qsizetype(refNamesSize)}; }
    QByteArrayView message() const { return {bytes() + hashesSize() + refNamesSize, qsizetype(messageSize)}; }
    qsizetype size() const { return qsizetype(sizeof(Record)) + hashesSize() + refNamesSize + messageSize; }
};

namespace {
// Blocks grow from the first to the largest size, so a parse of a few commits takes little.
constexpr size_t FirstChunkSize = 4 * 1024;
constexpr size_t LargestChunkSize = 64 * 1024;

size_t alignedSize(size_t size)
{
    return (size + 7) & ~size_t(7);
}

const ZODivActor& nobody()
{
    static const ZODivActor actor;
    return actor;
}

int hexadecimalDigit(char c)
{
    return c <= '9' ? c - '0' : c - 'a' + 10;
}

// Each hash takes its slot whole, zeros where it is missing, so the slots after it stay in place.
// The text is lower-case hexadecimal, as the parser checked.
char* writeHash(char* out, QByteArrayView hexadecimal, qsizetype hashSize)
{
    const qsizetype count = std::min(hexadecimal.size() / 2, hashSize);
    for (qsizetype index = 0; index < count; ++index)
        out[index] = char(hexadecimalDigit(hexadecimal[2 * index]) << 4 |
                          hexadecimalDigit(hexadecimal[2 * index + 1]));
    std::memset(out + count, 0, size_t(hashSize - count));
    return out + hashSize;
}

// memcpy from an empty view's null data is undefined even for no bytes, and most commits have no
// ref names.
char* writeBytes(char* out, QByteArrayView bytes)
{
    if (!bytes.isEmpty())
        std::memcpy(out, bytes.data(), size_t(bytes.size()));
    return out + bytes.size();
}

QString hexadecimal(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex());
}

// git ends the subject at the first empty line (or one of only blanks).
qsizetype endOfFirstParagraph(const QString& message)
{
    qsizetype lineStart = 0;
    while (lineStart < message.size()) {
        qsizetype lineEnd = message.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = message.size();
        if (QStringView(message).mid(lineStart, lineEnd - lineStart).trimmed().isEmpty())
            return lineStart;
        lineStart = lineEnd + 1;
    }
    return message.size();
}
} // namespace

struct ZODivCommit::Builder::State {
    std::shared_ptr<ActorStore> actors = std::make_shared<ActorStore>();
    // A history has few couples of author and committer, most often one person twice.
    QHash<std::pair<const ZODivActor*, const ZODivActor*>, const People*> peopleByActors;
    const People* lastPeople = nullptr;

    const People* people(const ZODivActor* author, const ZODivActor* committer)
    {
        if (lastPeople && lastPeople->author == author && lastPeople->committer == committer)
            return lastPeople;
        const People*& kept = peopleByActors[{author, committer}];
        if (!kept)
            kept = &actors->people.emplace_back(People{author, committer});
        lastPeople = kept;
        return kept;
    }
    Chunk* chunk = nullptr;
    size_t used = 0;
    size_t capacity = 0;
    size_t nextCapacity = FirstChunkSize;

    ~State() { Chunk::release(chunk); }

    // Room for a record of `size` bytes in the block being filled, or in a new one.
    char* allocate(size_t size)
    {
        if (!chunk || used + size > capacity) {
            Chunk::release(chunk);
            capacity = std::max(nextCapacity, alignedSize(sizeof(Chunk)) + size);
            nextCapacity = std::min(2 * nextCapacity, LargestChunkSize);
            chunk = new (::operator new(capacity)) Chunk;
            chunk->actors = actors;
            used = alignedSize(sizeof(Chunk));
        }
        char* place = reinterpret_cast<char*>(chunk) + used;
        used += size;
        return place;
    }
};

ZODivCommit::Builder::Builder()
    : m_state(std::make_unique<State>())
{
}

ZODivCommit::Builder::~Builder() = default;

const ZODivActor* ZODivCommit::Builder::keepActor(ZODivActor actor)
{
    return &m_state->actors->actors.emplace_back(std::move(actor));
}

ZODivCommit ZODivCommit::Builder::commit(const RawFields& fields)
{
    const qsizetype hashSize = fields.commitHash.size() / 2;
    const qsizetype tailSize =
        hashSize * (2 + fields.parentCommitHashes.size()) + fields.refNames.size() + fields.message.size();
    char* place = m_state->allocate(alignedSize(sizeof(Record) + size_t(tailSize)));
    auto* record = new (place) Record;
    record->chunkOffset = quint32(place - reinterpret_cast<char*>(m_state->chunk));
    record->hashSize = quint8(hashSize);
    record->shortCommitHashLength = quint8(std::min<qsizetype>(fields.shortCommitHashLength, 2 * hashSize));
    record->parentCount = quint16(fields.parentCommitHashes.size());
    record->refNamesSize = quint32(fields.refNames.size());
    record->messageSize = quint32(fields.message.size());
    record->authorTime = fields.authorTime;
    record->committerTime = fields.committerTime;
    record->people = m_state->people(fields.author, fields.committer);
    char* out = writeHash(record->bytes(), fields.commitHash, hashSize);
    out = writeHash(out, fields.treeHash, hashSize);
    for (const QByteArrayView parent : fields.parentCommitHashes)
        out = writeHash(out, parent, hashSize);
    writeBytes(writeBytes(out, fields.refNames), fields.message);
    m_state->chunk->referenceCount.fetch_add(1, std::memory_order_relaxed);
    return ZODivCommit(record);
}

ZODivCommit::ZODivCommit() = default;

ZODivCommit::ZODivCommit(const Fields& fields)
{
    const QByteArray commitHash = fields.commitHash.toLower().toLatin1();
    const QByteArray treeHash = fields.treeHash.toLower().toLatin1();
    QList<QByteArray> parents;
    for (const QString& parent : fields.parentCommitHashes)
        parents.append(parent.toLower().toLatin1());
    const QByteArray refNames = fields.refNames.join(QLatin1Char('\n')).toUtf8();
    const QByteArray message = fields.message.toUtf8();
    Builder builder;
    RawFields raw;
    raw.commitHash = commitHash;
    raw.shortCommitHashLength = fields.shortCommitHash.size();
    raw.treeHash = treeHash;
    for (const QByteArray& parent : parents)
        raw.parentCommitHashes.append(parent);
    raw.author = builder.keepActor(fields.author);
    raw.authorTime = fields.authorTime;
    raw.committer = builder.keepActor(fields.committer);
    raw.committerTime = fields.committerTime;
    raw.refNames = refNames;
    raw.message = message;
    *this = builder.commit(raw);
}

ZODivCommit::ZODivCommit(const ZODivCommit& other)
    : m_record(other.m_record)
{
    if (m_record)
        m_record->chunk()->referenceCount.fetch_add(1, std::memory_order_relaxed);
}

ZODivCommit& ZODivCommit::operator=(const ZODivCommit& other)
{
    if (other.m_record)
        other.m_record->chunk()->referenceCount.fetch_add(1, std::memory_order_relaxed);
    ZODivCommit old(m_record);
    m_record = other.m_record;
    return *this;
}

ZODivCommit::~ZODivCommit()
{
    if (m_record)
        Chunk::release(m_record->chunk());
}

QString ZODivCommit::commitHash() const
{
    return m_record ? hexadecimal(m_record->hashAt(0)) : QString();
}

QString ZODivCommit::shortCommitHash() const
{
    return commitHash().left(m_record ? m_record->shortCommitHashLength : 0);
}

QString ZODivCommit::treeHash() const
{
    return m_record ? hexadecimal(m_record->hashAt(1)) : QString();
}

QStringList ZODivCommit::parentCommitHashes() const
{
    QStringList hashes;
    for (qsizetype index = 0; index < parentCount(); ++index)
        hashes.append(hexadecimal(parentCommitHashBytes(index)));
    return hashes;
}

qsizetype ZODivCommit::parentCount() const
{
    return m_record ? m_record->parentCount : 0;
}

QByteArrayView ZODivCommit::commitHashBytes() const
{
    return m_record ? m_record->hashAt(0) : QByteArrayView();
}

QByteArrayView ZODivCommit::parentCommitHashBytes(qsizetype index) const
{
    return index >= 0 && index < parentCount() ? m_record->hashAt(2 + index) : QByteArrayView();
}

const ZODivActor& ZODivCommit::author() const
{
    return m_record && m_record->people->author ? *m_record->people->author : nobody();
}

QDateTime ZODivCommit::authorDate() const
{
    return m_record ? QDateTime::fromSecsSinceEpoch(m_record->authorTime, Qt::UTC) : QDateTime();
}

const ZODivActor& ZODivCommit::committer() const
{
    return m_record && m_record->people->committer ? *m_record->people->committer : nobody();
}

QDateTime ZODivCommit::committerDate() const
{
    return m_record ? QDateTime::fromSecsSinceEpoch(m_record->committerTime, Qt::UTC) : QDateTime();
}

qint64 ZODivCommit::committerTime() const
{
    return m_record ? m_record->committerTime : 0;
}

QStringList ZODivCommit::refNames() const
{
    if (!m_record || m_record->refNamesSize == 0)
        return {};
    return QString::fromUtf8(m_record->refNames()).split(QLatin1Char('\n'));
}

QString ZODivCommit::message() const
{
    return m_record ? QString::fromUtf8(m_record->message()) : QString();
}

QByteArrayView ZODivCommit::messageBytes() const
{
    return m_record ? m_record->message() : QByteArrayView();
}

qsizetype ZODivCommit::recordSize() const
{
    return m_record ? m_record->size() : 0;
}

QString ZODivCommit::subject() const
{
    const QString text = message();
    QStringList lines = text.left(endOfFirstParagraph(text)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join(QLatin1Char(' '));
}

std::optional<QString> ZODivCommit::body() const
{
    const QString text = message();
    qsizetype start = endOfFirstParagraph(text);
    qsizetype end = text.size();
    // Blank lines around the body go; the indentation of its first line stays.
    while (start < end && (text[start] == QLatin1Char('\n') || text[start].isSpace())) {
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), start);
        if (lineEnd < 0 || !QStringView(text).mid(start, lineEnd - start).trimmed().isEmpty())
            break;
        start = lineEnd + 1;
    }
    while (end > start && text[end - 1].isSpace())
        --end;
    if (start >= end)
        return std::nullopt;
    return text.mid(start, end - start);
}

#include "ZODivCommitStreamParser.h"

#include "Error.h"
#include "GitOutputText.h"
#include "KDStringAdditions.h"
#include "ZODivError.h"
#include "ZODivRef.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {
// Hash, short hash, tree, parents, author name, e-mail, time, committer name, e-mail, time,
// decorations, raw message: each ended by a NUL under -z.
constexpr int FieldCount = 12;

struct Field {
    const char* begin = nullptr;
    qsizetype size = 0;
    QByteArrayView view() const { return QByteArrayView(begin, size); }
};

bool isLowerHex(QByteArrayView text)
{
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return !text.isEmpty();
}

std::optional<qint64> timeFromField(QByteArrayView text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// Messages and names are UTF-8 after "--encoding=UTF-8" unless a commit says nothing of its
// encoding and is not UTF-8; such bytes are most often Latin-1, which every byte is.
QString textFromField(QByteArrayView bytes)
{
    return GitOutputText::decodedAsOne(bytes);
}

// The sections of a commit's refs, in the sidebar's order: branches, tags, remote branches, others.
int refSection(QByteArrayView fullRefName)
{
    if (fullRefName.startsWith("refs/heads/"))
        return 0;
    if (fullRefName.startsWith("refs/tags/"))
        return 1;
    return fullRefName.startsWith("refs/remotes/") ? 2 : 3;
}

// "%D" under --decorate=full: "HEAD -> refs/heads/main, tag: refs/tags/v1, refs/remotes/o/main",
// as one full name a line. Ref names hold no spaces nor line breaks, so the separators are
// unambiguous. git lists the other refs in reverse text order ("b9, b3, b25"); they are put in the
// order of the sidebar's lists, after HEAD and the branch it names.
QByteArray refNamesFromDecorations(QByteArrayView decorations)
{
    if (decorations.isEmpty())
        return {};
    QList<QByteArray> head;
    std::vector<std::pair<int, KDStringSortKey>> others;
    for (QByteArray item : decorations.toByteArray().split(',')) {
        item = item.trimmed();
        if (item.startsWith("tag: "))
            item = item.mid(5);
        const qsizetype arrow = item.indexOf(" -> ");
        if (arrow >= 0) {
            head.append(item.left(arrow));
            head.append(item.mid(arrow + 4));
        } else if (item == "HEAD") {
            head.append(item);
        } else if (item.startsWith("refs/")) {
            others.emplace_back(refSection(item),
                                KDMakeStringSortKey(QString::fromUtf8(item), KDNameOrderCompareOptions));
        }
        // Anything else names no ref: git marks a shallow clone's boundary commit "grafted".
    }
    std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
        return a.first != b.first
                   ? a.first < b.first
                   : KDCompareStringSortKeys(a.second, b.second, KDNameOrderCompareOptions) < 0;
    });
    for (const auto& other : others)
        head.append(other.second.string.toUtf8());
    return head.join('\n');
}

} // namespace

ZODivCommitStreamParser::ZODivCommitStreamParser(std::function<void(const ZODivCommit&)> handler)
    : m_handler(std::move(handler))
{
}

QString ZODivCommitStreamParser::format()
{
    // People after the mailmap (%aN, %aE), as blame, the contributors and git's own author
    // filter read them: one person spelled two ways is one name in every view.
    return QStringLiteral(
        "--format=%H%x00%h%x00%T%x00%P%x00%aN%x00%aE%x00%at%x00%cN%x00%cE%x00%ct%x00%D%x00%B");
}

void ZODivCommitStreamParser::feed(const QByteArray& chunk)
{
    if (m_error)
        return;
    m_pending.append(chunk);
    const char* const data = m_pending.constData();
    const char* const end = data + m_pending.size();
    const char* recordStart = data;
    while (recordStart < end) {
        const char* cursor = recordStart;
        int fields = 0;
        while (fields < FieldCount) {
            const void* nul = std::memchr(cursor, '\0', size_t(end - cursor));
            if (!nul)
                break;
            cursor = static_cast<const char*>(nul) + 1;
            ++fields;
        }
        if (fields < FieldCount)
            break;
        if (!parseRecord(recordStart, cursor))
            return;
        recordStart = cursor;
    }
    m_pending.remove(0, recordStart - data);
}

bool ZODivCommitStreamParser::finish(ErrorPtr* error)
{
    if (!m_error && !m_pending.isEmpty())
        fail(m_pending);
    m_pending.clear();
    if (m_error) {
        setError(error, m_error);
        return false;
    }
    return true;
}

bool ZODivCommitStreamParser::parseRecord(const char* begin, const char* end)
{
    std::array<Field, FieldCount> fields;
    const char* cursor = begin;
    for (Field& field : fields) {
        const char* nul = static_cast<const char*>(std::memchr(cursor, '\0', size_t(end - cursor)));
        field = {cursor, nul - cursor};
        cursor = nul + 1;
    }
    const std::optional<qint64> authorTime = timeFromField(fields[6].view());
    const std::optional<qint64> committerTime = timeFromField(fields[9].view());
    QList<QByteArrayView> parents;
    bool parentsValid = true;
    for (QByteArrayView rest = fields[3].view(); !rest.isEmpty();) {
        const qsizetype space = rest.indexOf(' ');
        const QByteArrayView parent = space < 0 ? rest : rest.first(space);
        parentsValid = parentsValid && ZODivRef::isObjectName(parent);
        parents.append(parent);
        rest = space < 0 ? QByteArrayView() : rest.sliced(space + 1);
    }
    if (!ZODivRef::isObjectName(fields[0].view()) || !isLowerHex(fields[1].view()) ||
        !fields[0].view().startsWith(fields[1].view()) || !ZODivRef::isObjectName(fields[2].view()) ||
        !parentsValid || !authorTime || !committerTime) {
        fail(QByteArray(begin, end - begin));
        return false;
    }
    QByteArrayView message = fields[11].view();
    while (message.endsWith('\n'))
        message.chop(1);
    QByteArray convertedMessage;
    if (!message.isValidUtf8()) {
        convertedMessage = textFromField(message).toUtf8();
        message = convertedMessage;
    }
    const QByteArray refNames = refNamesFromDecorations(fields[10].view());
    ZODivCommit::RawFields commit;
    commit.commitHash = fields[0].view();
    commit.shortCommitHashLength = fields[1].size;
    commit.treeHash = fields[2].view();
    commit.parentCommitHashes = std::move(parents);
    commit.author = actor(fields[4].view(), fields[5].view());
    commit.authorTime = *authorTime;
    commit.committer = actor(fields[7].view(), fields[8].view());
    commit.committerTime = *committerTime;
    commit.refNames = refNames;
    commit.message = message;
    m_handler(m_builder.commit(commit));
    return true;
}

const ZODivActor* ZODivCommitStreamParser::actor(QByteArrayView name, QByteArrayView email)
{
    QByteArray key;
    key.reserve(name.size() + email.size() + 1);
    key.append(name).append('\0').append(email);
    const ZODivActor*& actor = m_actors[key];
    if (!actor)
        actor = m_builder.keepActor(ZODivActor{textFromField(name), textFromField(email)});
    return actor;
}

void ZODivCommitStreamParser::fail(const QByteArray& record)
{
    QByteArray shown = record.left(200);
    shown.replace('\0', ' ');
    m_error = Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                          {{QString::fromLatin1(ZODivOutputParserNameErrorKey), QStringLiteral("log")},
                           {QString::fromLatin1(ZODivOutputParserLineErrorKey), QString::fromUtf8(shown)}});
}

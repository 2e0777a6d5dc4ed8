#include "ZODivTagCommands.h"

#include "ZODivForEachRef.h"

namespace {

// The message last, since only it may hold newlines. The object atoms are what makes a listing slow, so only
// the tag listing asks for them.
const QStringList TagFields{
    QStringLiteral("%(refname)"),
    QStringLiteral("%(objectname)"),
    QStringLiteral("%(objecttype)"),
    QStringLiteral("%(*objectname)"),
    QStringLiteral("%(contents:signature)"),
    QStringLiteral("%(contents)"),
};

QList<ZODivTag> tagsFromRecords(const QList<QList<QByteArray>>& records)
{
    QList<ZODivTag> tags;
    tags.reserve(records.size());
    for (const QList<QByteArray>& fields : records) {
        ZODivTag tag;
        tag.fullRefName = QString::fromUtf8(fields[0]);
        tag.refName = tag.fullRefName.mid(int(qstrlen("refs/tags/")));
        const QString objectName = QString::fromLatin1(fields[1]);
        if (fields[2] == "tag") {
            tag.objectHash = objectName;
            tag.commitHash = QString::fromLatin1(fields[3]);
            QByteArray contents = fields[5];
            contents.chop(fields[4].size());
            tag.message = QString::fromUtf8(contents);
        } else {
            tag.commitHash = objectName;
        }
        tags.append(tag);
    }
    return tags;
}

} // namespace

namespace ZODivTagCommands {

std::optional<QList<ZODivTag>> allTags(const ZODivRepository& repository, ErrorPtr* error)
{
    const auto records = ZODivForEachRef::records(repository, TagFields, QStringLiteral("refs/tags/"), error);
    if (!records)
        return std::nullopt;
    return tagsFromRecords(*records);
}

} // namespace ZODivTagCommands

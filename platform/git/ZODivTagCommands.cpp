#include "ZODivTagCommands.h"

#include "GitArguments.h"
#include "ZODivRepository.h"
#include "ZODivRepositoryCommand.h"

namespace {

// for-each-ref has no -z: every field ends with NUL, the message last, since only it may hold
// newlines. The object atoms are what makes a listing slow, so only the tag listing asks for them.
const QStringList TagFields{
    QStringLiteral("%(refname)"),
    QStringLiteral("%(objectname)"),
    QStringLiteral("%(objecttype)"),
    QStringLiteral("%(*objectname)"),
    QStringLiteral("%(contents:signature)"),
    QStringLiteral("%(contents)"),
};

QString tagFormat()
{
    return QStringLiteral("--format=") + TagFields.join(QStringLiteral("%00")) + QStringLiteral("%00");
}

QList<ZODivTag> tagsFromForEachRefOutput(const QByteArray& output)
{
    const QList<QByteArray> fields = output.split('\0');
    const qsizetype count = TagFields.size();
    QList<ZODivTag> tags;
    tags.reserve(fields.size() / count);
    for (qsizetype first = 0; first + count < fields.size(); first += count) {
        QByteArray name = fields[first];
        // Each record but the first begins with the newline that ended the one before.
        if (name.startsWith('\n'))
            name.remove(0, 1);
        ZODivTag tag;
        tag.fullRefName = QString::fromUtf8(name);
        tag.refName = tag.fullRefName.mid(int(qstrlen("refs/tags/")));
        const QString objectName = QString::fromLatin1(fields[first + 1]);
        if (fields[first + 2] == "tag") {
            tag.objectHash = objectName;
            tag.commitHash = QString::fromLatin1(fields[first + 3]);
            QByteArray contents = fields[first + 5];
            contents.chop(fields[first + 4].size());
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
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, {QStringLiteral("for-each-ref"), tagFormat(), QStringLiteral("refs/tags/")},
        ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return std::nullopt;
    request->isBackgroundRead = true;
    const std::optional<QByteArray> output = GitRunner::outputOfRun(*request, error);
    if (!output)
        return std::nullopt;
    return tagsFromForEachRefOutput(*output);
}

} // namespace ZODivTagCommands

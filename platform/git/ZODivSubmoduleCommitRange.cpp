/*
 * Turns a submodule's recorded move into the text lines a diff shows for it. The state picks the
 * wording: headed lists of commit subjects, or a single sentence that says what happened or why
 * nothing is listed. All texts are gathered as strings first and become context lines in one last
 * pass, so the replacement of line breaks there covers every one of them.
 */
#include "ZODivSubmoduleCommitRange.h"

namespace {

QString shortHash(const QString& hash)
{
    return hash.left(7);
}

} // namespace

QList<ZODivDiffChunkLine> ZODivSubmoduleCommitRange::descriptionLines(const QString& path) const
{
    QStringList texts;
    const QString moved =
        QStringLiteral("Submodule %1 %2..%3").arg(path, shortHash(oldCommitHash), shortHash(newCommitHash));
    switch (state) {
    // With no subjects on either side this gives no lines at all, not even the "Submodule" line,
    // so callers must accept an empty result.
    case State::Listed: {
        if (newCommitSubjects.isEmpty() && rewoundCommitSubjects.isEmpty())
            break;
        texts.append(moved + QLatin1Char(':'));
        // A side without subjects loses its heading too. With 11 subjects the first ten are
        // printed and the eleventh only shows that there are more, as a line "  > …".
        const auto list = [&texts](const QString& heading, const QString& mark, const QStringList& subjects) {
            if (subjects.isEmpty())
                return;
            texts.append(heading);
            for (const QString& subject : subjects.mid(0, maximumListedCommits))
                texts.append(mark + subject);
            if (subjects.size() > maximumListedCommits)
                texts.append(mark + QStringLiteral("…"));
        };
        list(QStringLiteral("New commits:"), QStringLiteral("  > "), newCommitSubjects);
        list(QStringLiteral("Rewound commits:"), QStringLiteral("  < "), rewoundCommitSubjects);
        break;
    }
    case State::Added:
        texts.append(QStringLiteral("Submodule %1 added at %2").arg(path, shortHash(newCommitHash)));
        break;
    case State::Removed:
        texts.append(
            QStringLiteral("Submodule %1 removed (it was at %2)").arg(path, shortHash(oldCommitHash)));
        break;
    case State::NotCheckedOut:
        texts.append(moved + QStringLiteral(": not checked out here, so its commits cannot be listed"));
        break;
    // Here and below, arg applies to the literal after the plus and not to the finished text
    // before it, so a "%1" inside the path stays as it is.
    case State::CommitsNotPresent:
        texts.append(moved + QStringLiteral(": %1 is not in the submodule's repository (not fetched), so its "
                                            "commits cannot be listed")
                                 .arg(shortHash(unlistedCommitHash)));
        break;
    case State::NotACommit:
        texts.append(moved + QStringLiteral(": %1 is not a commit in the submodule's repository")
                                 .arg(shortHash(unlistedCommitHash)));
        break;
    }
    QList<ZODivDiffChunkLine> lines;
    for (QString text : texts) {
        // A path or subject holding a line break would split the line: the chunk's content has
        // one line per line of the chunk.
        text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
        lines.append(ZODivDiffChunkLine(ZODivDiffChunkLineType::Context, text.toUtf8(), {0, 0}));
    }
    return lines;
}

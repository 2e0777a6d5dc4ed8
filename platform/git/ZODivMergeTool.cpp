#include "ZODivMergeTool.h"

#include "ZODivExternalToolRun.h"

#include <QFile>
#include <algorithm>
#include <glob.h>

ZODivMergeTool::ZODivMergeTool(ZODivRepository repository, QString mergeToolName)
    : m_repository(std::move(repository))
    , m_mergeToolName(std::move(mergeToolName))
{
}

std::optional<bool>
ZODivMergeTool::launchForFilePath(const QString& filePath, bool keepsBackup,
                                  const std::shared_ptr<GitCancellationToken>& cancellationToken,
                                  ErrorPtr* error) const
{
    // The stages go to the private TMPDIR, not beside the file in the working tree.
    // Literal: git's own "git add -- <path>" would otherwise stage every file a wildcard matches,
    // conflict markers and all.
    GitArguments arguments{QStringLiteral("--literal-pathspecs"),
                           QStringLiteral("-c"),
                           QStringLiteral("mergetool.writeToTemp=true"),
                           QStringLiteral("-c"),
                           QStringLiteral("mergetool.keepBackup=") +
                               (keepsBackup ? QStringLiteral("true") : QStringLiteral("false")),
                           QStringLiteral("mergetool"),
                           QStringLiteral("--no-prompt"),
                           QStringLiteral("--tool=") + m_mergeToolName};
    arguments.addPath(filePath);
    // git resolves the path only when the tool ended with 0; its message says why otherwise.
    const std::optional<GitRunResult> result = ZODivExternalToolRun::run(
        m_repository, arguments, [](const GitRunResult& run) { return run.exitStatus != 0; },
        cancellationToken, error, filePath);
    if (!result)
        return std::nullopt;
    return true;
}

bool ZODivMergeTool::expandsToOtherFiles(const QString& filePath) const
{
    static const QString wildcards = QStringLiteral("*?[");
    if (std::none_of(filePath.cbegin(), filePath.cend(),
                     [](QChar character) { return wildcards.contains(character); }))
        return false;
    // The shell expands the name in the working tree's top folder; that folder's own name is no pattern.
    QString pattern;
    for (const QChar character : m_repository.workingTreeDirectoryPath() + u'/') {
        if (wildcards.contains(character) || character == u'\\')
            pattern += u'\\';
        pattern += character;
    }
    pattern += filePath;
    glob_t matches{};
    const int result = glob(QFile::encodeName(pattern).constData(), 0, nullptr, &matches);
    const bool others = result == 0 && (matches.gl_pathc != 1 ||
                                        QFile::decodeName(matches.gl_pathv[0]) !=
                                            m_repository.workingTreeDirectoryPath() + u'/' + filePath);
    globfree(&matches);
    return others;
}

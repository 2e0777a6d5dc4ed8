/*
 * Assembles a shell command from a quoted tool path and quoted variable references.
 */
#include "VLGitExternalToolCommand.h"

QString VLGitExternalToolCommand::commandWithToolPath(const QString& toolPath,
                                                      const QStringList& variableNames)
{
    QString quotedPath;
    for (const QChar character : toolPath) {
        // The path /opt/a$b becomes "/opt/a\$b", whereas the dollar signs of the variables below
        // stay unescaped for the shell to expand.
        if (character == u'"' || character == u'\\' || character == u'$' || character == u'`')
            quotedPath.append(u'\\');
        quotedPath.append(character);
    }
    QStringList words{u'"' + quotedPath + u'"'};
    for (const QString& name : variableNames)
        words.append(QStringLiteral("\"$%1\"").arg(name));
    return words.join(u' ');
}

#include "GitArguments.h"

#include "Assert.h"
#include "ZODivGitFlowCommands.h"
#include "ZODivHash.h"

GitArguments::GitArguments(std::initializer_list<QString> commandAndOptions)
    : m_options(commandAndOptions)
{
}

GitArguments& GitArguments::add(const QString& argument)
{
    m_options.append(argument);
    return *this;
}

GitArguments& GitArguments::add(const QStringList& arguments)
{
    m_options.append(arguments);
    return *this;
}

GitArguments& GitArguments::addIf(bool condition, const QString& argument)
{
    if (condition)
        m_options.append(argument);
    return *this;
}

GitArguments& GitArguments::addRevision(const QString& revision)
{
    m_revisions.append(revision);
    return *this;
}

GitArguments& GitArguments::addRevisions(const QStringList& revisions)
{
    m_revisions.append(revisions);
    return *this;
}

GitArguments& GitArguments::addCommitHash(const QString& hash)
{
    // Anything else would be read positionally, perhaps as an option; as a revision it is refused
    // by these commands instead.
    const bool isHash = ZODivValidateCommitHash(hash);
    VL_ASSERT(isHash, QStringLiteral("Not a full object name: %1").arg(hash));
    return isHash ? add(hash) : addRevision(hash);
}

GitArguments& GitArguments::addTreeBeforePaths(const QString& treeish)
{
    m_treeBeforePaths = treeish;
    return *this;
}

GitArguments& GitArguments::addPath(const QString& path)
{
    m_paths.append(path.toUtf8());
    return *this;
}

GitArguments& GitArguments::addPaths(const QStringList& paths)
{
    for (const QString& path : paths)
        m_paths.append(path.toUtf8());
    return *this;
}

GitArguments& GitArguments::addPathBytes(const QList<QByteArray>& paths)
{
    m_paths.append(paths);
    return *this;
}

GitArguments& GitArguments::passPathsOnStandardInput()
{
    VL_ASSERT(!m_standardInput, QStringLiteral("Standard input already holds the command's own input."));
    m_passesPathsOnStandardInput = true;
    return *this;
}

GitArguments& GitArguments::takePathsLiterally()
{
    m_takesPathsLiterally = true;
    return *this;
}

GitArguments& GitArguments::setStandardInput(const QByteArray& input)
{
    VL_ASSERT(!m_passesPathsOnStandardInput, QStringLiteral("Standard input already holds the paths."));
    m_standardInput = input;
    return *this;
}

QStringList GitArguments::arguments() const
{
    QStringList arguments = argumentsBeforePaths();
    for (const QByteArray& argument : pathArgumentBytes())
        arguments << QString::fromUtf8(argument);
    return arguments;
}

QStringList GitArguments::argumentsBeforePaths() const
{
    QStringList arguments = m_options;
    // No paths means the whole tree either way, as in git: such options would change nothing.
    if (m_passesPathsOnStandardInput && !m_paths.isEmpty())
        arguments << QStringLiteral("--pathspec-from-file=-") << QStringLiteral("--pathspec-file-nul");
    if (!m_revisions.isEmpty())
        arguments << QStringLiteral("--end-of-options") << m_revisions;
    return arguments;
}

QList<QByteArray> GitArguments::pathArgumentBytes() const
{
    QList<QByteArray> arguments;
    if (m_treeBeforePaths)
        arguments << m_treeBeforePaths->toUtf8();
    if (!m_paths.isEmpty() && !m_passesPathsOnStandardInput)
        arguments << pathspecs();
    // git's revision walkers refuse a revision that also names a file or folder of the working
    // tree (a branch "docs" beside docs/) as ambiguous, unless "--" ends the revisions.
    if (arguments.isEmpty() && (m_revisions.isEmpty() || !walksRevisions()))
        return {};
    return QList<QByteArray>{QByteArrayLiteral("--")} + arguments;
}

QList<QByteArray> GitArguments::pathspecs() const
{
    if (!m_takesPathsLiterally)
        return m_paths;
    QList<QByteArray> literal;
    literal.reserve(m_paths.size());
    for (const QByteArray& path : m_paths)
        literal.append(QByteArrayLiteral(":(literal)") + path);
    return literal;
}

bool GitArguments::walksRevisions() const
{
    static const QStringList walkers{
        QStringLiteral("log"),       QStringLiteral("show"),        QStringLiteral("diff"),
        QStringLiteral("diff-tree"), QStringLiteral("diff-index"),  QStringLiteral("rev-list"),
        QStringLiteral("shortlog"),  QStringLiteral("whatchanged"), QStringLiteral("format-patch"),
    };
    const qsizetype index = commandIndex();
    return index < m_options.size() && walkers.contains(m_options[index]);
}

bool GitArguments::rewritesWorkingTree() const
{
    static const QStringList rewriters{
        QStringLiteral("checkout"),    QStringLiteral("switch"), QStringLiteral("merge"),
        QStringLiteral("cherry-pick"), QStringLiteral("revert"), QStringLiteral("rebase"),
        QStringLiteral("pull"),        QStringLiteral("am"),
    };
    const qsizetype index = commandIndex();
    if (index >= m_options.size())
        return false;
    const QString& command = m_options[index];
    const QStringList rest = m_options.mid(index + 1);
    if (command == QLatin1String("reset"))
        return rest.contains(QLatin1String("--hard")) || rest.contains(QLatin1String("--merge")) ||
               rest.contains(QLatin1String("--keep"));
    if (command == QLatin1String("stash")) {
        // A save stores the stash and then resets the files: ended between the two, the working tree
        // is half reset. "git stash" alone, or with options only, is a save.
        static const QStringList rewritingSubcommands{QStringLiteral("push"), QStringLiteral("save"),
                                                      QStringLiteral("apply"), QStringLiteral("pop"),
                                                      QStringLiteral("branch")};
        return rest.isEmpty() || rest.first().startsWith(u'-') || rewritingSubcommands.contains(rest.first());
    }
    // Updating submodules checks out their commits; git-flow's start checks out the new branch and
    // its finish merges and checks out the branches it merged into.
    if (command == QLatin1String("submodule"))
        return rest.value(0) == QLatin1String("update");
    // Git LFS's pull puts the objects it downloaded in place of their pointers in the files: ended
    // midway, the rest stay pointers, which git reads as unchanged.
    if (command == QLatin1String("lfs"))
        return rest.value(0) == QLatin1String("pull");
    if (command == QLatin1String(ZODivGitFlowCommands::subcommand))
        return rest.value(1) == QLatin1String("start") || rest.value(1) == QLatin1String("finish");
    return rewriters.contains(command);
}

QString GitArguments::commandName() const
{
    const qsizetype index = commandIndex();
    if (index >= m_options.size())
        return QString();
    const QString& command = m_options[index];
    const QString subcommand = m_options.value(index + 1);
    static const QStringList withSubcommands{QStringLiteral("stash"), QStringLiteral("submodule"),
                                             QStringLiteral("lfs")};
    if (withSubcommands.contains(command) && !subcommand.isEmpty() && !subcommand.startsWith(u'-'))
        return command + QLatin1Char(' ') + subcommand;
    return command;
}

qsizetype GitArguments::commandIndex() const
{
    for (qsizetype i = 0; i < m_options.size(); ++i) {
        const QString& word = m_options[i];
        if (word == QLatin1String("-c") || word == QLatin1String("-C"))
            ++i;
        else if (!word.startsWith(u'-'))
            return i;
    }
    return m_options.size();
}

std::optional<QByteArray> GitArguments::standardInput() const
{
    if (m_passesPathsOnStandardInput && !m_paths.isEmpty())
        return nulSeparated(pathspecs());
    return m_standardInput;
}

QByteArray GitArguments::nulSeparated(const QStringList& paths)
{
    QByteArray list;
    for (const QString& path : paths)
        list += path.toUtf8() + '\0';
    return list;
}

QByteArray GitArguments::nulSeparated(const QList<QByteArray>& paths)
{
    QByteArray list;
    for (const QByteArray& path : paths)
        list += path + '\0';
    return list;
}

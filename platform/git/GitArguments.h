#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

// The argv of one git command after "git": options first, then the revisions after
// "--end-of-options", then the paths after "--" (or on standard input), so that neither a revision
// nor a path is ever taken for an option, whatever it holds.
class GitArguments {
public:
    GitArguments(std::initializer_list<QString> commandAndOptions);

    GitArguments& add(const QString& argument);
    GitArguments& add(const QStringList& arguments);
    GitArguments& addIf(bool condition, const QString& argument);
    GitArguments& addRevision(const QString& revision);
    GitArguments& addRevisions(const QStringList& revisions);
    // A full object name that git printed, given positionally: for the commands that refuse
    // "--end-of-options" (checkout, reset, blame; archive before "--").
    GitArguments& addCommitHash(const QString& hash);
    // The tree-ish of ls-tree, which reads everything after "--" positionally, tree-ish first, and
    // after "--end-of-options" would take a following "--" for a path: it goes right after "--",
    // before the paths.
    GitArguments& addTreeBeforePaths(const QString& treeish);
    GitArguments& addPath(const QString& path);
    GitArguments& addPaths(const QStringList& paths);
    // Paths as the bytes git wrote them; they reach git unchanged, also when they are not UTF-8.
    GitArguments& addPathBytes(const QList<QByteArray>& paths);
    // The paths go NUL-separated on standard input ("--pathspec-from-file=- --pathspec-file-nul"):
    // any number of them, never past the argv limit. Only for commands that take that option.
    GitArguments& passPathsOnStandardInput();
    // Each path goes with git's ":(literal)" magic: a name, never a pattern, for a command that runs
    // hooks, to which git would pass on a global --literal-pathspecs (whose own patterns then match
    // nothing).
    GitArguments& takePathsLiterally();
    bool takesPathsLiterally() const { return m_takesPathsLiterally; }
    // For commands that read their own input ("--stdin", "-F -"); not together with the above.
    GitArguments& setStandardInput(const QByteArray& input);

    QStringList arguments() const; // the whole argv, paths decoded for display
    QStringList argumentsBeforePaths() const;
    // "--", the tree-ish before paths and the paths' own bytes, unless the paths go on standard input
    QList<QByteArray> pathArgumentBytes() const;
    std::optional<QByteArray> standardInput() const;

    // "a\0b\0": the form of path lists that git reads with -z or --pathspec-file-nul.
    static QByteArray nulSeparated(const QStringList& paths);
    static QByteArray nulSeparated(const QList<QByteArray>& paths);

    // The command writes the working tree and index in one go (a checkout, a hard reset, a merge, a
    // rebase step, a stash apply…): a git of it ended midway leaves them half-updated.
    bool rewritesWorkingTree() const;
    // The command, with the subcommand of one whose subcommand is what it does ("stash pop",
    // "submodule update", "lfs pull"): how a message names the run, without its values.
    QString commandName() const;

private:
    // Where the command is in the options: the first word that is no option, past the values of
    // "-c" and "-C"; the options' size when there is none.
    qsizetype commandIndex() const;
    // The command is one of git's that read revisions and then paths (log, diff, show, rev-list…).
    bool walksRevisions() const;
    // The paths as git gets them, with the magic that takes them literally when asked for.
    QList<QByteArray> pathspecs() const;

    QStringList m_options;
    QStringList m_revisions;
    std::optional<QString> m_treeBeforePaths;
    QList<QByteArray> m_paths;
    bool m_passesPathsOnStandardInput = false;
    bool m_takesPathsLiterally = false;
    std::optional<QByteArray> m_standardInput;
};

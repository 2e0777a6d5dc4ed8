#pragma once

#include "GitRunner.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

class GitArguments;
class ZODivRepository;

// A git run on one repository, its Git directory (and working tree) given explicitly, so that a
// folder that stopped being a repository fails instead of reaching an enclosing one.
class ZODivRepositoryCommand {
public:
    enum class Scope { GitDirectory, WorkingTree };

    // InvalidRepository for an invalid repository, NoWorkingCopy when a bare one is asked for
    // its working tree.
    static std::optional<GitRunRequest> request(const ZODivRepository& repository,
                                                const GitArguments& arguments, Scope scope, ErrorPtr* error);
    // A run outside any repository, so that no repository's settings take part (the user's and the
    // system's still do): for commands on URLs, absolute paths or the global settings.
    static GitRunRequest requestOutsideRepositories(const GitArguments& arguments);
    static std::optional<QByteArray> outputOfRun(const ZODivRepository& repository,
                                                 const GitArguments& arguments, Scope scope, ErrorPtr* error);
    // The same run with its paths taken as names, never as patterns ("*.txt" is that one file).
    static std::optional<QByteArray> outputOfRunWithLiteralPaths(const ZODivRepository& repository,
                                                                 const GitArguments& arguments, Scope scope,
                                                                 ErrorPtr* error);
    // The same run as a read behind the user's back, which must not take index.lock.
    static std::optional<QByteArray> outputOfBackgroundRead(const ZODivRepository& repository,
                                                            const GitArguments& arguments, Scope scope,
                                                            ErrorPtr* error);
    // The full hash of the commit a revision from outside names, for the commands that take
    // revisions only positionally. UnknownRevision when it names none.
    static std::optional<QString> commitHashForRevision(const ZODivRepository& repository,
                                                        const QString& revision, ErrorPtr* error);
    // The full hashes of the commits whose hashes begin with a typed prefix of 4 to 64 hex digits,
    // whatever refs share that name; empty when none does. InvalidArgument for any other text.
    static std::optional<QStringList> commitHashesForHashPrefix(const ZODivRepository& repository,
                                                                const QString& prefix, ErrorPtr* error);
    // The same for several, in their order, from one `cat-file --batch-check`.
    static std::optional<QStringList> commitHashesForRevisions(const ZODivRepository& repository,
                                                               const QStringList& revisions, ErrorPtr* error);
    // Where git keeps the named files of the repository's git directory, in the order named, from
    // one `rev-parse --git-path` run; empty when git named fewer, none with git's error.
    static std::optional<QStringList> gitDirectoryFilePaths(const ZODivRepository& repository,
                                                            const QStringList& names, ErrorPtr* error);
    // The "-c" setting for a command that stores a message Velto gives in UTF-8: git labels a
    // message with the user's i18n.commitEncoding without converting it, and a commit labelled
    // ISO-8859-1 that holds UTF-8 bytes reads "CafÃ©" everywhere.
    static QString utf8MessageSetting();
};

#pragma once

#include "ZODivRepository.h"

#include <QStringList>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// One of a repository's pattern files: the ignore file at the top of the working tree, or the
// local exclude file where git keeps it (`rev-parse --git-path info/exclude`, which follows
// linked worktrees and core settings). Every change rewrites the file through a temporary file
// and a rename, so a failed write leaves it as it was.
class ZODivIgnores {
public:
    static ZODivIgnores defaultIgnoresForRepository(const ZODivRepository& repository);
    // InvalidRepository or CommandFailed when git cannot tell where the file is.
    static std::optional<ZODivIgnores> ignoresWithExcludeFileForRepository(const ZODivRepository& repository,
                                                                           ErrorPtr* error);
    static ZODivIgnores ignoresWithFilePath(const QString& filePath);

    const QString& filePath() const { return m_filePath; }

    // Appended one a line, after a line break when the file lacks its last one; patterns already in
    // the file are not added again. A pattern holding a line break is refused (InvalidArgument)
    // and nothing is written.
    bool addIgnorePatterns(const QStringList& patterns, ErrorPtr* error) const;
    // Every line equal to one of the patterns goes.
    bool removeIgnorePatterns(const QStringList& patterns, ErrorPtr* error) const;
    // The file's patterns in their order, without blank and comment lines; none for a missing file.
    std::optional<QStringList> allIgnorePatterns(ErrorPtr* error) const;

    // A name as a pattern that matches only that name: "*?[\" quoted everywhere, a leading "#" or
    // "!" and trailing blanks quoted; "/" keeps its meaning, so a path stays a path.
    static QString stringByEscapingReservedGitPatternCharacters(const QString& string);

private:
    explicit ZODivIgnores(QString filePath);
    std::optional<QByteArray> contents(ErrorPtr* error) const;
    bool writeContents(const QByteArray& contents, ErrorPtr* error) const;

    QString m_filePath;
};

#pragma once

#include "Error.h"
#include "ZODivIgnores.h"

#include <QStringList>
#include <optional>

class VLGitRepository;

// Where patterns go: the repository's ignore file, shared through the repository, or its local
// exclude file.
enum class VLGitIgnoreEntriesMode : qint64 { Ignore = 0, Exclude = 1 };

// Reads and writes one pattern file of a repository. Keeps no patterns: every call reads the file.
class VLGitIgnoresManager {
public:
    explicit VLGitIgnoresManager(ZODivIgnores gitIgnores);
    static VLGitIgnoresManager ignoresManagerForRepository(const VLGitRepository& repository);
    // None when git cannot tell where the exclude file lives.
    static std::optional<VLGitIgnoresManager> excludesManagerForRepository(const VLGitRepository& repository,
                                                                           ErrorPtr* error);
    static std::optional<VLGitIgnoresManager> managerForRepository(const VLGitRepository& repository,
                                                                   VLGitIgnoreEntriesMode mode, ErrorPtr* error);

    const ZODivIgnores& gitIgnores() const { return m_gitIgnores; }
    bool addPatterns(const QStringList& patterns, ErrorPtr* error) const;
    bool removePatterns(const QStringList& patterns, ErrorPtr* error) const;
    std::optional<QStringList> loadDefaultPatterns(ErrorPtr* error) const;
    // A pattern ending in a carriage return gets a second one, which git drops when it reads the line.
    static QStringList normalizePatterns(const QStringList& patterns);

private:
    ZODivIgnores m_gitIgnores;
};

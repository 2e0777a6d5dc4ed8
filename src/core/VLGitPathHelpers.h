#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Path operations on strings, for files and folders the user picks inside a repository.
// "Absolute" means beginning with "/". Pure; usable from any thread.
class VLGitPathHelpers {
public:
    // Repeated and trailing separators removed; "." and ".." kept, links not resolved.
    static QString normalizedPath(const QString& path);
    // The path below basePath, with "." and ".." resolved first; absent unless both are
    // absolute and path lies strictly inside basePath.
    static std::optional<QString> relativePathToPath(const QString& path, const QString& basePath,
                                                     bool caseInsensitive = false);
    // Strictly inside ancestor after resolving "." and ".."; every absolute path is inside "/".
    static bool isDescendantOfPath(const QString& path, const QString& ancestor,
                                   bool caseInsensitive = false);
    static bool isDescendantOfPaths(const QString& path, const QStringList& ancestors,
                                    bool caseInsensitive = false);
    // A relative path joined to an absolute repository path; absent when the result would
    // lie outside the repository.
    static std::optional<QString> absolutePathWithRepositoryPath(const QString& path,
                                                                 const QString& repositoryPath);
};

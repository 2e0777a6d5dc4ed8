/*
 * Tests whether one path lies inside another and converts between absolute and relative forms, by
 * comparing text. The containment checks refuse relative input first, then resolve both sides and
 * match the path against the ancestor's text ending in a slash. Joining a path to a repository
 * reuses that check on its own result.
 */
#include "VLGitPathHelpers.h"

#include "KDURLAdditions.h"

#include <algorithm>

namespace {

bool isAbsolute(const QString& path)
{
    return path.startsWith(QLatin1Char('/'));
}

// Without resolving "..", "/repo/../etc" would pass as lying inside "/repo".
QString resolvedPrefix(const QString& absolutePath)
{
    const QString resolved = KDNormalizedPath(absolutePath);
    // The closing slash ends the match at a component boundary, so "/repository" does not count as
    // inside "/repo". A root path already ends in one and must not become "//".
    return resolved.endsWith(QLatin1Char('/')) ? resolved : resolved + QLatin1Char('/');
}

Qt::CaseSensitivity sensitivity(bool caseInsensitive)
{
    return caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

} // namespace

QString VLGitPathHelpers::normalizedPath(const QString& path)
{
    // Skipping empty parts drops the extra separators: "//a//b/" splits into "a" and "b" and comes
    // back as "/a/b". "/" stays "/" and an empty path stays empty.
    const QStringList components = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const QString joined = components.join(QLatin1Char('/'));
    return isAbsolute(path) ? QLatin1Char('/') + joined : joined;
}

std::optional<QString> VLGitPathHelpers::relativePathToPath(const QString& path, const QString& basePath,
                                                            bool caseInsensitive)
{
    if (!isAbsolute(path) || !isAbsolute(basePath))
        return std::nullopt;
    const QString resolved = KDNormalizedPath(path);
    const QString prefix = resolvedPrefix(basePath);
    // With base "/repo" the prefix "/repo/" has 6 characters: "/repo/a/../b" resolves to "/repo/b"
    // and gives "b", while "/repo" itself is too short and gives nothing.
    if (resolved.size() <= prefix.size() || !resolved.startsWith(prefix, sensitivity(caseInsensitive)))
        return std::nullopt;
    return resolved.mid(prefix.size());
}

bool VLGitPathHelpers::isDescendantOfPath(const QString& path, const QString& ancestor, bool caseInsensitive)
{
    if (!isAbsolute(path) || !isAbsolute(ancestor))
        return false;
    const QString resolved = KDNormalizedPath(path);
    const QString prefix = resolvedPrefix(ancestor);
    // Answered before the length test, so "/" itself also counts as inside "/".
    if (prefix == QLatin1String("/"))
        return true;
    return resolved.size() > prefix.size() && resolved.startsWith(prefix, sensitivity(caseInsensitive));
}

bool VLGitPathHelpers::isDescendantOfPaths(const QString& path, const QStringList& ancestors,
                                           bool caseInsensitive)
{
    // An empty list gives false.
    return std::any_of(ancestors.cbegin(), ancestors.cend(), [&](const QString& ancestor) {
        return isDescendantOfPath(path, ancestor, caseInsensitive);
    });
}

std::optional<QString> VLGitPathHelpers::absolutePathWithRepositoryPath(const QString& path,
                                                                        const QString& repositoryPath)
{
    if (path.isEmpty() || isAbsolute(path) || !isAbsolute(repositoryPath))
        return std::nullopt;
    const QString repository = KDNormalizedPath(repositoryPath);
    // With repository "/repo", "a/../../etc" resolves to "/etc" and is refused, while "." gives
    // the repository itself, which the strict descendant test alone would reject.
    const QString joined = KDNormalizedPath(repository + QLatin1Char('/') + path);
    // A relative path climbing out with ".." must not name a file outside the repository.
    if (joined != repository && !isDescendantOfPath(joined, repository))
        return std::nullopt;
    return joined;
}

/*
 * Decides what a drop may start: bookmarking folders or cloning from a remote named by text.
 * Folder checks are left to VLGitRepository, while the remote check works on the text alone and
 * contacts nothing. The text first passes tests that hold for both forms, then is judged either as
 * a URL or as scp-like, never as both.
 */
#include "VLBookmarksDropZoneDraggingValidator.h"

#include "VLGitRepository.h"

#include <QRegularExpression>
#include <QString>

namespace VLBookmarksDropZoneDraggingValidator {

bool validateDragOperationForDraggedFileURLs(const QList<QUrl>& draggedFileURLs)
{
    // A single URL passes unchecked, so accepting the drag does not mean it is a repository;
    // validateDraggedFileURLs tells that.
    if (draggedFileURLs.size() == 1)
        return true;
    return !validateDraggedFileURLs(draggedFileURLs).isEmpty();
}

QList<QUrl> validateDraggedFileURLs(const QList<QUrl>& draggedFileURLs)
{
    return VLGitRepository::validateFileURLs(draggedFileURLs, {}, nullptr);
}

bool isCloneableRemoteURLString(const QString& string)
{
    // The "::" test stops transport helper names such as "ext::", and also refuses a shortened
    // IPv6 address like "[::1]".
    if (string.isEmpty() || string.startsWith(QLatin1Char('-')) || string.contains(QLatin1String("::")))
        return false;
    for (const QChar character : string)
        if (character.isSpace() || character.category() == QChar::Other_Control)
            return false;
    // Colons and brackets are allowed for IPv6 hosts, which the scp-like pattern captures with
    // their brackets.
    static const QRegularExpression hostPattern(QStringLiteral("^[A-Za-z0-9_.~\\[\\]:-]+$"));
    const auto isSafeHost = [](const QString& host) {
        return !host.isEmpty() && !host.startsWith(QLatin1Char('-')) && hostPattern.match(host).hasMatch();
    };
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
    if (scheme.match(string).hasMatch()) {
        const QUrl url(string, QUrl::StrictMode);
        static const QStringList schemes{QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("ssh"),
                                         QStringLiteral("git")};
        return url.isValid() && schemes.contains(url.scheme(), Qt::CaseInsensitive) && isSafeHost(url.host()) &&
               !url.userName().startsWith(QLatin1Char('-'));
    }
    // scp-like: a user, a host and a path after the first colon; a slash before that colon would
    // make it a local path to git.
    static const QRegularExpression scpLike(
        QStringLiteral("^([A-Za-z0-9_][A-Za-z0-9_.+-]*)@([A-Za-z0-9_][A-Za-z0-9_.-]*|\\[[0-9A-Fa-f:.]+\\]):(.+)$"));
    // "user@host:team/app.git" gives the captures "user", "host" and "team/app.git".
    // "dir/user@host:app" fails, as the user part allows no slash.
    const auto match = scpLike.match(string);
    return match.hasMatch() && isSafeHost(match.captured(2)) && !match.captured(3).startsWith(QLatin1Char('-'));
}

} // namespace VLBookmarksDropZoneDraggingValidator

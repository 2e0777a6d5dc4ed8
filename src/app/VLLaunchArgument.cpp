/*
 * Sorts one launch argument into an application URL, a folder, a theme file or a refusal. Shapes
 * are tested in a fixed order: option, file: URL, other URL, then plain path; the two local ones
 * end in folder(), which looks at the disk. A failure becomes a value of kind Refused that carries
 * a translated sentence, so a caller tests kind() first.
 */
#include "VLLaunchArgument.h"

#include "VLTheme.h"

#include "VLCloneRepoAppleEventURLHandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("VLLaunchArgument", text);
}

bool isApplicationScheme(const QString& scheme)
{
    static const QStringList schemes{QString::fromLatin1(VLApplicationURLScheme),
                                     QStringLiteral("x-github-client"), QStringLiteral("github-mac")};
    return schemes.contains(scheme, Qt::CaseInsensitive);
}

} // namespace

VLLaunchArgument::VLLaunchArgument(Kind kind, QUrl url, QString text)
    : m_kind(kind)
    , m_url(std::move(url))
    , m_text(std::move(text))
{
}

VLLaunchArgument VLLaunchArgument::refused(const QString& refusal)
{
    return VLLaunchArgument(Kind::Refused, QUrl(), refusal);
}

VLLaunchArgument VLLaunchArgument::argumentWithText(const QString& argument, const QString& workingDirectory)
{
    // Tested before any path, so a folder whose name begins with a dash has to be given as ./-name
    // or by its absolute path.
    if (argument.startsWith(QLatin1Char('-')))
        return refused(tr("“%1” is not an option of Velto.").arg(argument));
    // Launchers pass folders as file: URLs ("Exec=velto %U"), with their bytes percent-encoded.
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(argument, QUrl::StrictMode);
        const QString host = url.host();
        if (!url.isValid() || !url.isLocalFile())
            return refused(tr("“%1” is not a valid file URL.").arg(argument));
        if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            return refused(tr("“%1” names a folder on another computer (%2).").arg(argument, host));
        // toLocalFile() would keep a named host, even this one's, in front of the path.
        const QString path = url.path(QUrl::FullyDecoded);
        // Encoded bytes that are not UTF-8, such as %FF, decode to this character, and the path
        // would then name a different file.
        if (path.contains(QChar::ReplacementCharacter))
            return undecodableArgument(argument);
        return folder(path, argument);
    }
    if (argument.contains(QLatin1String("://"))) {
        const QUrl url(argument, QUrl::StrictMode);
        if (url.isValid() && isApplicationScheme(url.scheme()))
            return VLLaunchArgument(Kind::ApplicationURL, url, argument);
        return refused(tr("“%1” is not a URL that Velto opens.").arg(argument));
    }
    return folder(QDir(workingDirectory).absoluteFilePath(argument), argument);
}

VLLaunchArgument VLLaunchArgument::undecodableArgument(const QString& decodedArgument)
{
    return refused(tr("“%1”: the name is not UTF-8 text, and Velto can open only folders whose path is.")
                       .arg(decodedArgument));
}

VLLaunchArgument VLLaunchArgument::folder(const QString& path, const QString& argument)
{
    // An empty argument resolves to the working directory itself, so the argument is tested as
    // well as the path. The URL file:src is refused here too: its path, src, is relative.
    if (argument.isEmpty() || !QDir::isAbsolutePath(path))
        return refused(tr("“%1” is not a folder.").arg(argument));
    const QString cleanPath = QDir::cleanPath(path);
    const QFileInfo info(cleanPath);
    if (!info.exists())
        return refused(tr("“%1” does not exist.").arg(argument));
    if (info.isFile() && VLTheme::isThemeFileAt(QUrl::fromLocalFile(cleanPath)))
        return VLLaunchArgument(Kind::ThemeFile, QUrl::fromLocalFile(cleanPath), QString());
    if (!info.isDir())
        return refused(tr("“%1” is not a folder.").arg(argument));
    return VLLaunchArgument(Kind::Folder, QUrl::fromLocalFile(cleanPath), QString());
}

const QString& VLLaunchArgument::refusal() const
{
    static const QString none;
    // The text is also the URL of an accepted argument, which must not pass for a reason.
    return m_kind == Kind::Refused ? m_text : none;
}

QString VLLaunchArgument::forwardedText() const
{
    // With /home/u as working directory, ../v is handed on as /home/v, whatever directory the
    // receiver runs in. A refused argument would yield its reason here.
    return m_kind == Kind::Folder || m_kind == Kind::ThemeFile ? m_url.toLocalFile() : m_text;
}

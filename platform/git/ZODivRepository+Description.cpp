/*
 * Reads and writes the repository's description file at the path git reports for it. The text
 * methods rest on the byte methods: they handle the final line break and git's placeholder, while
 * the byte methods pass contents through unchanged. Each access asks git for the path again, and a
 * failed run ends it before a file is touched.
 */
#include "ZODivRepository.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

// What `git init` writes from its template: no description of the user's.
constexpr char PlaceholderDescription[] =
    "Unnamed repository; edit this file 'description' to name the repository.";

std::optional<QString> descriptionFilePath(const ZODivRepository& repository, ErrorPtr* error)
{
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        repository,
        {QStringLiteral("rev-parse"), QStringLiteral("--git-path"), QStringLiteral("description")},
        ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    // A relative answer such as ".git/description" is taken from the repository's path; an
    // absolute one stays as it is.
    return QDir(repository.path()).absoluteFilePath(QString::fromUtf8(output->trimmed()));
}

ErrorPtr fileError(const QString& path, const QString& reason)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                       {{QString::fromLatin1(ErrorFilePathKey), path},
                        {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

} // namespace

std::optional<QString> ZODivRepository::description(ErrorPtr* error) const
{
    std::optional<QByteArray> contents;
    // A missing file gives none without an error, so callers tell it from a failed read by the
    // error alone.
    if (!descriptionFileContents(&contents, error) || !contents)
        return std::nullopt;
    QString text = QString::fromUtf8(*contents);
    // Only one line break goes: "Name\n\n" reads as "Name\n". An empty file gives an empty text,
    // not none.
    if (text.endsWith(u'\n'))
        text.chop(1);
    // Trimming serves the comparison only; the returned text keeps its outer spaces.
    if (text.trimmed() == QLatin1String(PlaceholderDescription))
        return std::nullopt;
    return text;
}

bool ZODivRepository::setDescription(const std::optional<QString>& description, ErrorPtr* error) const
{
    if (!description)
        return setDescriptionFileContents(std::nullopt, error);
    QByteArray contents = description->toUtf8();
    // "Name" is stored as "Name\n", which description() undoes. An empty text leaves an empty file
    // instead of removing it.
    if (!contents.isEmpty() && !contents.endsWith('\n'))
        contents.append('\n');
    return setDescriptionFileContents(contents, error);
}

bool ZODivRepository::descriptionFileContents(std::optional<QByteArray>* contents, ErrorPtr* error) const
{
    *contents = std::nullopt;
    const std::optional<QString> path = descriptionFilePath(*this, error);
    if (!path)
        return false;
    QFile file(*path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, fileError(*path, file.errorString()));
        return false;
    }
    *contents = file.readAll();
    return true;
}

bool ZODivRepository::setDescriptionFileContents(const std::optional<QByteArray>& contents,
                                                 ErrorPtr* error) const
{
    const std::optional<QString> path = descriptionFilePath(*this, error);
    if (!path)
        return false;
    if (!contents) {
        QFile file(*path);
        // Removing a file that is already missing counts as success.
        if (file.exists() && !file.remove()) {
            setError(error, fileError(*path, file.errorString()));
            return false;
        }
        return true;
    }
    // QSaveFile replaces the target only on commit, so a failed or short write leaves the old
    // description in place.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*contents) != contents->size() || !file.commit()) {
        setError(error, fileError(*path, file.errorString()));
        return false;
    }
    return true;
}

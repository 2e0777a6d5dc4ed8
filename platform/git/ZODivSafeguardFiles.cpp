/*
 * Writes small record files whole and reads them back as leading lines plus an untouched rest,
 * with failed writes reported as errors that carry the path.
 */
#include "ZODivSafeguardFiles.h"

#include "ZODivError.h"

#include <QFile>
#include <QSaveFile>

ErrorPtr ZODivSafeguardFiles::fileError(const QString& path, const QString& reason)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Generic),
                       {{QString::fromLatin1(ErrorFailureReasonKey), reason},
                        {QString::fromLatin1(ErrorFilePathKey), path}});
}

bool ZODivSafeguardFiles::write(const QString& path, const QByteArray& contents, ErrorPtr* error)
{
    QSaveFile file(path);
    // QSaveFile replaces the target only in commit(); after a failed open or a short write it is
    // never reached, and the old file stays.
    if (file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.commit())
        return true;
    setError(error, fileError(path, file.errorString()));
    return false;
}

std::optional<ZODivSafeguardFiles::HeadedContents>
ZODivSafeguardFiles::readHeadedContents(const QString& path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contents = file.readAll();
    HeadedContents headed;
    qsizetype start = 0;
    // With a count of 2, "a\nb\nc" gives lines "a" and "b" and rest "c". A last line without a
    // newline is not a line here: "a\nb" gives "a" and rest "b".
    while (headed.lines.size() < count) {
        const qsizetype end = contents.indexOf('\n', start);
        if (end < 0)
            break;
        headed.lines.append(contents.mid(start, end - start));
        start = end + 1;
    }
    headed.rest = contents.mid(start);
    return headed;
}

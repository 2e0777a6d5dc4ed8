#include "VLGitLogOptions.h"

#include "KDStringAdditions.h"

namespace {

// Fields are separated and absent values marked, so that no two different sets of options
// (limit 1 with offset 23 against limit 12 with offset 3, say) share an identifier.
const QChar fieldSeparator(0x1f);
const QChar itemSeparator(0x1e);
const QString absent = QStringLiteral("-");

QString text(const std::optional<QStringList>& patterns)
{
    return patterns ? QLatin1Char('+') + patterns->join(itemSeparator) : absent;
}

QString text(const std::optional<QDateTime>& date)
{
    return date ? QLatin1Char('+') + date->toUTC().toString(Qt::ISODateWithMs) : absent;
}

QString text(bool flag)
{
    return flag ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QString VLGitLogOptions::identifier() const
{
    const QStringList fields{
        text(searchPatterns),
        text(authorSearchPatterns),
        text(committerSearchPatterns),
        text(contentSearchPatterns),
        QString::number(sortOptions),
        QString::number(limit),
        QString::number(offset),
        text(drawsGraph),
        text(showsFirstParentOnly),
        text(followsRenames),
        text(sinceDate),
        text(untilDate),
        text(verifiesGPGSignatures),
        text(omitsRefNames),
        text(showsRightSideWithoutCopies),
    };
    return KDMD5HexString(fields.join(fieldSeparator).toUtf8());
}

/*
 * Carries a commit hash and an optional date through a drag as a keyed map. The hash is required
 * when reading back, while a missing date still gives an item. The date is written as a number of
 * milliseconds and comes back in UTC: the same instant, though not the time zone it had.
 */
#include "VLGitRevisionPasteboardItem.h"

#include "VLGitCommit.h"

VLGitRevisionPasteboardItem::VLGitRevisionPasteboardItem(QString revision,
                                                         std::optional<QDateTime> committerDate)
    : m_revision(std::move(revision))
    , m_committerDate(std::move(committerDate))
{
}

VLGitRevisionPasteboardItem
VLGitRevisionPasteboardItem::revisionPasteboardItemWithCommit(const VLGitCommit& commit)
{
    return VLGitRevisionPasteboardItem(commit.commitHash(), commit.committerDate());
}

std::optional<VLGitRevisionPasteboardItem>
VLGitRevisionPasteboardItem::revisionPasteboardItemWithPasteboard(const QMimeData& pasteboard)
{
    const auto archive =
        archiveFromPasteboard(pasteboard, {QString::fromLatin1(VLGitRevisionPasteboardType)});
    if (!archive)
        return std::nullopt;
    // A missing key converts to an empty string, so the check below covers both a missing and an
    // empty revision.
    const QString revision = archive->value(QStringLiteral("revision")).toString();
    if (revision.isEmpty())
        return std::nullopt;
    // Dates travel as milliseconds since the epoch; anything else counts as no date.
    const QVariant date = archive->value(QStringLiteral("committerDate"));
    bool isNumber = false;
    // The flag decides, not the number: 0 is a real date, the epoch itself, while a missing key
    // also converts to 0 but leaves the flag false.
    const qint64 milliseconds = date.toLongLong(&isNumber);
    return VLGitRevisionPasteboardItem(
        revision,
        isNumber ? std::optional(QDateTime::fromMSecsSinceEpoch(milliseconds, Qt::UTC)) : std::nullopt);
}

QStringList VLGitRevisionPasteboardItem::writableTypes() const
{
    return {QString::fromLatin1(VLGitRevisionPasteboardType)};
}

void VLGitRevisionPasteboardItem::encode(QVariantMap& archive) const
{
    archive.insert(QStringLiteral("revision"), m_revision);
    // Without a date the key is left out, which the reader takes as no date.
    if (m_committerDate)
        archive.insert(QStringLiteral("committerDate"), m_committerDate->toMSecsSinceEpoch());
}

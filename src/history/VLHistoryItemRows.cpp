#include "VLHistoryItemRows.h"

#include "ZODivHash.h"

#include <algorithm>

qsizetype VLHistoryItemRows::dateGroupIndexAtOrAboveRow(qsizetype row) const
{
    // Heading g stands at row firstCommitIndex + g, which grows with g.
    qsizetype low = 0;
    qsizetype high = dateGroupItems.size();
    while (low < high) {
        const qsizetype middle = (low + high) / 2;
        if (dateGroupItems[middle].firstCommitIndex() + middle <= row)
            low = middle + 1;
        else
            high = middle;
    }
    return low - 1;
}

const VLHistoryDateGroupItem* VLHistoryItemRows::dateGroupItemAtRow(qsizetype row) const
{
    const qsizetype group = dateGroupIndexAtOrAboveRow(row);
    if (group < 0 || dateGroupItems[group].firstCommitIndex() + group != row)
        return nullptr;
    return &dateGroupItems[group];
}

qsizetype VLHistoryItemRows::commitIndexOfRow(qsizetype row) const
{
    return row - (dateGroupIndexAtOrAboveRow(row) + 1);
}

qsizetype VLHistoryItemRows::rowOfCommitIndex(qsizetype commitIndex) const
{
    // The headings of the groups that begin at or before the commit stand above it.
    const auto after = std::upper_bound(dateGroupItems.begin(), dateGroupItems.end(), commitIndex,
                                        [](qsizetype index, const VLHistoryDateGroupItem& group) {
                                            return index < group.firstCommitIndex();
                                        });
    return commitIndex + (after - dateGroupItems.begin());
}

std::optional<qsizetype> VLHistoryItemRows::rowOfCommitHash(const QString& commitHash) const
{
    // A scan of the records' bytes: an index by hash would cost more than a row's record.
    if (!ZODivValidateCommitHash(commitHash))
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(commitHash.toLatin1());
    for (qsizetype index = 0; index < items.size(); ++index)
        if (items[index].commit().gitCommit().commitHashBytes() == bytes)
            return rowOfCommitIndex(index);
    return std::nullopt;
}

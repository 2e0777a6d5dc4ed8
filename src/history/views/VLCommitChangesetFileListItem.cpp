/*
 * Rows of a commit's file list that make their texts on demand: data() answers the view's requests
 * through text(), which reads the row's own copy of the item. textLength() estimates the same
 * text's length from the raw entry, so a change to a column's format in text() belongs in
 * textLength() too.
 */
#include "VLCommitChangesetFileListItem.h"

#include "VLGitViewHelpers.h"
#include "VLSingleLineText.h"

#include <QCoreApplication>

namespace {

qsizetype numberOfDigits(unsigned value)
{
    // Starting at 1 counts 0 as one digit; 120 is divided to 12 and then 1, which gives 3.
    qsizetype digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return digits;
}

bool isRename(const VLGitChangesetEntry& entry)
{
    // An old path equal to the present one is no rename, so such an entry shows a single path.
    return entry.oldFilePath && *entry.oldFilePath != entry.filePath;
}

} // namespace

VLCommitChangesetFileListItem::VLCommitChangesetFileListItem(const VLCommitChangesetItem& item,
                                                             qsizetype itemIndex)
    : m_item(item)
    , m_itemIndex(itemIndex)
{
    // Leaving out the selectable flag keeps the "No changed files" row from being selected.
    if (item.isEmptyItem())
        setFlags(Qt::ItemIsEnabled);
}

const QString& VLCommitChangesetFileListItem::filePath() const
{
    // Static, because the method returns a reference that must outlive the call.
    static const QString none;
    return m_item.entry() ? m_item.entry()->filePath : none;
}

QVariant VLCommitChangesetFileListItem::data(int column, int role) const
{
    // Only the path has its text as a tool tip; other roles keep what the base class stores.
    if (role == Qt::DisplayRole || (role == Qt::ToolTipRole && column == PathColumn && m_item.entry()))
        return text(column);
    return QTreeWidgetItem::data(column, role);
}

QString VLCommitChangesetFileListItem::text(int column) const
{
    if (!m_item.entry())
        return column == StatusColumn
                   ? QCoreApplication::translate("VLCommitChangesetViewController", "No changed files")
                   : QString();
    const VLGitChangesetEntry& entry = *m_item.entry();
    switch (column) {
    case StatusColumn:
        return VLGitViewHelpers::displayTitleForFileStatus(entry.fileStatus);
    // A tab or line break in a name reads in the row's one line, as in the history's detail.
    case NameColumn:
        // In "src/a.cpp" the last slash is at 3, so the name starts at 4. Without a slash the
        // index is -1 and the name starts at 0.
        return VLSingleLineText::fromPath(
            entry.filePath.sliced(entry.filePath.lastIndexOf(QLatin1Char('/')) + 1));
    case PathColumn:
        return isRename(entry) ? QStringLiteral("%1 → %2").arg(VLSingleLineText::fromPath(*entry.oldFilePath),
                                                               VLSingleLineText::fromPath(entry.filePath))
                               : VLSingleLineText::fromPath(entry.filePath);
    case AdditionsColumn:
        return QCoreApplication::translate("VLCommitChangesetViewController", "+%1").arg(entry.linesAdded);
    case DeletionsColumn:
        return QCoreApplication::translate("VLCommitChangesetViewController", "-%1").arg(entry.linesDeleted);
    default:
        return QString();
    }
}

qsizetype VLCommitChangesetFileListItem::textLength(int column) const
{
    const VLGitChangesetEntry* entry = m_item.entry() ? &*m_item.entry() : nullptr;
    // The status has no cheap count, so its text is made; fitColumnsToContents asks for one row of
    // each status.
    if (!entry || column == StatusColumn)
        return text(column).size();
    switch (column) {
    case NameColumn:
        return entry->filePath.size() - entry->filePath.lastIndexOf(QLatin1Char('/')) - 1;
    case PathColumn:
        // The 3 stands for the arrow and the two spaces around it.
        return isRename(*entry) ? entry->oldFilePath->size() + 3 + entry->filePath.size() : entry->filePath.size();
    case AdditionsColumn:
        // One for the sign: 120 added lines give 4, as in "+120".
        return 1 + numberOfDigits(entry->linesAdded);
    case DeletionsColumn:
        return 1 + numberOfDigits(entry->linesDeleted);
    default:
        return 0;
    }
}

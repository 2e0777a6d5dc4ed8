/*
 * Answers the outline's questions about a row by looking up the item behind the index and choosing
 * by role and kind. The roles for single values feed the cell delegate, while the display and
 * accessible texts join them into one line. A role that does not apply to a row's kind gives an
 * empty value, except that KindRole and IdentifierRole answer for every item.
 */
#include "VLPullRequestsCommitsModel.h"

#include "VLGitChangesetEntry.h"
#include "VLGitViewHelpers.h"
#include "VLPullRequestsCommitsItem.h"

namespace {

using Item = VLPullRequestsCommitsItem;

QString dateText(const QDateTime& date)
{
    // The local day, as the list groups by it.
    return VLGitViewHelpers::localizedStringValueFromDate(date.toLocalTime(), VLGitViewHelpers::userDateFormatStyle(),
                                                          false);
}

QString firstLine(const QString& text)
{
    // "Fix crash\n\nDetails" gives "Fix crash"; a text without a line break comes back whole.
    return text.section(QLatin1Char('\n'), 0, 0);
}

} // namespace

VLPullRequestsCommitsItem* VLPullRequestsCommitsModel::itemForIndex(const QModelIndex& index) const
{
    // The cast relies on the nodes of this model being commits items; an index without a node
    // gives null, which data() and flags() check for.
    return static_cast<Item*>(nodeForIndex(index));
}

QVariant VLPullRequestsCommitsModel::data(const QModelIndex& index, int role) const
{
    const Item* item = itemForIndex(index);
    if (!item)
        return {};
    const VLGitCommit& commit = item->commit();
    switch (role) {
    case KindRole:
        return int(item->kind());
    case IdentifierRole:
        return item->identifier();
    case ShortHashRole:
        return item->kind() == Item::Kind::Commit ? QVariant(commit.shortCommitHash()) : QVariant();
    case SubjectRole:
        return item->kind() == Item::Kind::Commit ? QVariant(firstLine(commit.subject())) : QVariant();
    case AuthorNameRole:
        // The name is optional, and a commit without one gives an empty string.
        return item->kind() == Item::Kind::Commit ? QVariant(commit.author().name().value_or(QString())) : QVariant();
    case DateRole:
        if (item->kind() == Item::Kind::Commit)
            return dateText(commit.committerDate());
        if (item->kind() == Item::Kind::DateGroup)
            return dateText(item->date());
        return {};
    case CanShowSignatureRole:
        // Three things must hold besides the kind: the setting is on, the commit has a signature,
        // and that signature is good. The order matters, since the signature is tested for
        // presence before it is read.
        return item->kind() == Item::Kind::Commit && m_showsSignatures && commit.gpgSignature() &&
               commit.gpgSignature()->isGoodSignature();
    case FileStatusRole:
        return item->changesetEntry() ? QVariant(VLGitViewHelpers::displayTitleForFileStatus(item->changesetEntry()->fileStatus))
                                      : QVariant();
    case FilePathRole:
        return item->changesetEntry() ? QVariant(item->changesetEntry()->filePath) : QVariant();
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        switch (item->kind()) {
        case Item::Kind::Commit:
            return QStringLiteral("%1 %2").arg(commit.shortCommitHash(), firstLine(commit.subject()));
        case Item::Kind::DateGroup:
            return dateText(item->date());
        case Item::Kind::ChangesetEntry:
            // Asking for the status through its role keeps the spoken and displayed word equal to
            // the one painted in the row.
            return data(index, FileStatusRole).toString() + QLatin1Char(' ') + item->changesetEntry()->filePath;
        case Item::Kind::Loading:
            return tr("Loading…");
        case Item::Kind::EmptyChangeset:
            return tr("No changes");
        case Item::Kind::Error:
            return item->message();
        }
        // Reached only for a kind value outside the enum, as each case above returns.
        return {};
    case Qt::ToolTipRole:
        return item->kind() == Item::Kind::Error ? QVariant(item->message()) : QVariant();
    default:
        return {};
    }
}

Qt::ItemFlags VLPullRequestsCommitsModel::flags(const QModelIndex& index) const
{
    const Item* item = itemForIndex(index);
    if (!item)
        return Qt::NoItemFlags;
    // Only commits and their files can be selected; a day is a group row.
    if (item->kind() == Item::Kind::Commit || item->kind() == Item::Kind::ChangesetEntry)
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Days, placeholders and errors stay enabled, so they are not greyed out, but cannot be
    // selected.
    return Qt::ItemIsEnabled;
}

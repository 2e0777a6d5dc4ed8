/*
 * Turns a commit into the titled items that its detail header shows. The summary type selects an
 * ordered list of infos, and each info then appends its items, which may be none, one or several.
 * The counting functions work out the number of rows from the same lists without building any
 * item, so a change in what an info appends has to be made in the count too. Items reflect the
 * commit and summary type held when generate() last ran.
 */
#include "VLHistoryCommitHeaderInfoGenerator.h"

#include "Assert.h"
#include "VLCommitHistoryViewStyles.h"
#include "VLGPGSignature.h"
#include "VLGPGSignatureViewHelpers.h"
#include "VLGitActor.h"
#include "VLGitViewHelpers.h"
#include "VLRefBadgeItem.h"
#include "VLSingleLineText.h"
#include "VLViewStyles.h"
#include "ZODivActor.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

// Looks the text up under a fixed context name; Qt returns the text itself when it has no
// translation.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLHistoryCommitHeaderInfoGenerator", text);
}

// "name <address>": a name in a right-to-left script still comes first, and a tab or other control
// character in it reads in its one line as it does in the list's rows.
QString nameOfActor(const VLGitActor& actor)
{
    return VLGitViewHelpers::nameOpeningSentence(
        VLSingleLineText::fromText(actor.displayName().value_or(actor.name().value_or(QString()))));
}

QString textOfDate(const QDateTime& date)
{
    // Dates read in the viewer's time zone, not the one they were recorded in: 23:30 at UTC-5
    // shows as 05:30 of the next day to a viewer at UTC+1.
    return QLocale().toString(date.toLocalTime(), QLocale::LongFormat);
}

} // namespace

QList<VLHistoryCommitHeaderInfoGenerator::Info> VLHistoryCommitHeaderInfoGenerator::defaultShortCommitInfos()
{
    return {Info::Author, Info::AuthorDate, Info::Refs};
}

QList<VLHistoryCommitHeaderInfoGenerator::Info>
VLHistoryCommitHeaderInfoGenerator::defaultExtendedCommmitInfos(const VLGitCommit& commit)
{
    // The order here is the order of the rows.
    QList<Info> infos{Info::Author,     Info::AuthorDate, Info::Committer, Info::CommitterDate,
                      Info::Refs,       Info::CommitHash, Info::ParentHash, Info::TreeHash};
    // The null test comes first, so a null commit is never asked for its signature and gets the
    // eight basic infos.
    if (!commit.isNull() && VLGPGSignatureViewHelpers::canDisplayGPGKeyInfoForSignature(commit.gpgSignature()))
        infos += {Info::GPGUser, Info::GPGKey, Info::GPGStatus};
    return infos;
}

QList<VLHistoryCommitHeaderInfoGenerator::Info>
VLHistoryCommitHeaderInfoGenerator::commitInfosForSummaryType(SummaryType summaryType, const VLGitCommit& commit)
{
    switch (summaryType) {
    case SummaryType::Extended: return defaultExtendedCommmitInfos(commit);
    case SummaryType::Short: return defaultShortCommitInfos();
    }
    // Reached only by a value outside the enumerators, which yields no rows.
    return {};
}

qsizetype VLHistoryCommitHeaderInfoGenerator::numberOfCommitInfoRowsForCommit(const VLGitCommit& commit,
                                                                              SummaryType summaryType)
{
    return numberOfCommitInfoRowsForCommit(commit, commitInfosForSummaryType(summaryType, commit));
}

qsizetype VLHistoryCommitHeaderInfoGenerator::numberOfCommitInfoRowsForCommit(const VLGitCommit& commit,
                                                                              const QList<Info>& infos)
{
    VL_ASSERT(!commit.isNull(), QStringLiteral("Invalid parameter not satisfying: commit"));
    qsizetype count = infos.size();
    // The list holds the parent info once, but each parent has its own row. Of the eight basic
    // infos, a merge of two parents gives 8 + 1 = 9 rows and a root commit 8 - 1 = 7; the sizes
    // are signed, so the -1 is sound.
    if (infos.contains(Info::ParentHash))
        count += commit.parentCommitHashes().size() - 1;
    // All refs share one row, which is missing when there are none: the root commit above then has
    // 6.
    if (infos.contains(Info::Refs) && commit.refs().isEmpty())
        --count;
    return count;
}

void VLHistoryCommitHeaderInfoGenerator::generate()
{
    // Cleared before the null test, so a null commit leaves no items of the former one.
    m_generatedItems.clear();
    if (m_commit.isNull())
        return;
    for (const Info info : commitInfosForSummaryType(m_summaryType, m_commit))
        generateInfo(info);
}

void VLHistoryCommitHeaderInfoGenerator::generateInfo(Info info)
{
    // Takes the untranslated title and appends one item with a single value; an empty value still
    // makes a row.
    const auto add = [this](const char* title, const QString& value) {
        m_generatedItems.append(VLHistoryCommitHeaderInfoItem(tr(title), QStringList{value}));
    };
    const std::optional<VLGPGSignature>& signature = m_commit.gpgSignature();
    const bool showsKey = VLGPGSignatureViewHelpers::canDisplayGPGKeyInfoForSignature(signature);
    // An ssh key signed the commit: naming gpg would send the user to the wrong keys.
    const bool isSSH = showsKey && VLGPGSignatureViewHelpers::isSSHSignature(*signature);
    switch (info) {
    case Info::Author: add("Author", nameOfActor(m_commit.author())); break;
    case Info::AuthorDate: add("Author Date", textOfDate(m_commit.authorDate())); break;
    case Info::Committer: add("Committer", nameOfActor(m_commit.committer())); break;
    case Info::CommitterDate: add("Committer Date", textOfDate(m_commit.committerDate())); break;
    case Info::CommitHash: add("Commit Hash", m_commit.commitHash()); break;
    case Info::ParentHash:
        // One item per parent under the same title, and none for a root commit.
        for (const QString& parent : m_commit.parentCommitHashes())
            add("Parent Hash", parent);
        break;
    case Info::TreeHash: add("Tree Hash", m_commit.treeHash()); break;
    case Info::Refs:
        if (!m_commit.refs().isEmpty()) {
            // Coloured by kind as the list's badges are; one item per ref, in the commit's order.
            const QList<std::shared_ptr<VLRefBadgeItem>> badges = VLRefBadgeItem::refBadgeItemsForCommit(m_commit);
            const QList<VLGitCommitRefDecorator> refs = m_commit.refs();
            const auto& styles = VLViewStyles::styles<VLCommitHistoryViewStyles>();
            // Badge and ref are paired by index alone, so both lists must keep the same order and
            // refs must not be the shorter.
            for (qsizetype index = 0; index < badges.size(); ++index)
                styles.colorBadgeItemForRef(*badges[index], refs[index]);
            m_generatedItems.append(VLHistoryCommitHeaderInfoItem(tr("Refs"), badges));
        }
        break;
    case Info::GPGKey:
        // The signature is dereferenced only behind this test, here and in the two cases below;
        // without a key to display they append nothing.
        if (showsKey)
            add(isSSH ? "SSH Key" : "GPG Key", VLGPGSignatureViewHelpers::shortKeyIDForSignature(*signature));
        break;
    case Info::GPGUser:
        if (showsKey)
            add(isSSH ? "SSH User" : "GPG User",
                ZODivActor::displayNameWithName(signature->username().value_or(QString()),
                                                signature->email().value_or(QString())));
        break;
    case Info::GPGStatus:
        if (showsKey)
            add(isSSH ? "SSH Status" : "GPG Status",
                VLGPGSignatureViewHelpers::statusStringForSignature(*signature));
        break;
    }
}

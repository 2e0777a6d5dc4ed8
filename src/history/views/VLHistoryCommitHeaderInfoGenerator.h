#pragma once

#include "VLGitCommit.h"
#include "VLHistoryCommitHeaderInfoItem.h"

#include <QList>

// Which label and value rows a commit's header gets, in the extended (0) or short (1) size, and
// how many before any is made (the count always equals the rows made).
class VLHistoryCommitHeaderInfoGenerator {
public:
    enum class Info : int {
        Author = 1,
        AuthorDate = 2,
        Committer = 3,
        CommitterDate = 4,
        CommitHash = 5,
        ParentHash = 6,
        TreeHash = 7,
        Refs = 8,
        GPGKey = 9,
        GPGUser = 10,
        GPGStatus = 11,
    };
    enum class SummaryType : qint64 { Extended = 0, Short = 1 };

    static QList<Info> defaultShortCommitInfos();
    static QList<Info> defaultExtendedCommmitInfos(const VLGitCommit& commit);
    static QList<Info> commitInfosForSummaryType(SummaryType summaryType, const VLGitCommit& commit);
    static qsizetype numberOfCommitInfoRowsForCommit(const VLGitCommit& commit, SummaryType summaryType);
    static qsizetype numberOfCommitInfoRowsForCommit(const VLGitCommit& commit, const QList<Info>& infos);

    void setCommit(const VLGitCommit& commit) { m_commit = commit; }
    void setSummaryType(SummaryType summaryType) { m_summaryType = summaryType; }
    void generate();
    const QList<VLHistoryCommitHeaderInfoItem>& items() const { return m_generatedItems; }

private:
    void generateInfo(Info info);

    VLGitCommit m_commit;
    SummaryType m_summaryType = SummaryType::Extended;
    QList<VLHistoryCommitHeaderInfoItem> m_generatedItems;
};

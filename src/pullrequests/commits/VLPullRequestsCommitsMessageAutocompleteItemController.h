#pragma once

#include "VLPullRequestsCommitsLoadingAutocompleteItemController.h"

// Message suggestions of a pull request's commits: the distinct subjects of at most eight commits
// of base..head whose message holds the text, the best fuzzy match first (a shorter subject before
// a longer one as good). Without both ends of the range there are none. Main thread.
class VLPullRequestsCommitsMessageAutocompleteItemController : public VLPullRequestsCommitsLoadingAutocompleteItemController {
public:
    static constexpr unsigned MaximumNumberOfCommits = 8;

    // "base..head"; empty when an end is not known.
    void setRevisionRangeString(const QString& range) { m_revisionRangeString = range; }

    void reload() override;

    // The texts, ranked: the fuzzy score against the pattern less the text's length, best first.
    static QStringList rankedTexts(const QStringList& texts, const QString& pattern);

private:
    QString m_revisionRangeString;
};

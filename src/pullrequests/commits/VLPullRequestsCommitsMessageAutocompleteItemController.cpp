/*
 * Asks git for the commits of the range whose message matches the typed text and offers their
 * subjects as suggestions. reload() copies what the answer needs, and the callback strips
 * duplicates, ranks the rest and passes them to the base class's finisher.
 */
#include "VLPullRequestsCommitsMessageAutocompleteItemController.h"

#include "KDStringAdditions.h"
#include "VLGitHistoryManager.h"

#include <QSet>
#include <algorithm>

QStringList VLPullRequestsCommitsMessageAutocompleteItemController::rankedTexts(const QStringList& texts,
                                                                                const QString& pattern)
{
    // A score of 20 for a text of 12 characters ranks as 8, above a score of 25 for 30 characters,
    // which ranks as -5. The cast drops fractions, so 8.9 and 8.2 tie.
    std::vector<std::pair<qint64, QString>> ranked;
    for (const QString& text : texts)
        ranked.emplace_back(qint64(KDFuzzyMatchScore(pattern, text) - double(text.size())), text);
    // Stable, so texts that tie keep the order of the commits they came from.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList result;
    for (const auto& entry : ranked)
        result.append(entry.second);
    return result;
}

void VLPullRequestsCommitsMessageAutocompleteItemController::reload()
{
    if (!repository() || m_revisionRangeString.isEmpty() || searchPattern().isEmpty()) {
        // Dropped before the rows are cleared, or a running load could still bring its texts back
        // afterwards.
        dropLoad();
        finish(QStringList());
        return;
    }
    const LoadFinisher finishLoad = startLoadWithTaskName(
        QStringLiteral("kPullRequestsCommitsMessageAutocompleteItemControllerBackgroundTaskNameCreateAutocompleteItems"));
    VLGitLogOptions options;
    options.searchPatterns = QStringList{searchPattern()};
    options.sortOptions = VLGitLogSortByDate;
    // The limit counts commits before duplicates go: eight commits of which three share a subject
    // give six rows.
    options.limit = MaximumNumberOfCommits;
    // Copied for the callback, which uses no member of this object, as it may run after the
    // pattern changed or the object is gone.
    const QString pattern = searchPattern();
    // A failed load finds no commits, so no suggestions.
    VLGitHistoryManager::managerWithRepository(repository())
        ->loadCommitsForRevisions({m_revisionRangeString}, {}, options,
                                  [finishLoad, pattern](const QList<VLGitCommit>& commits, const ErrorPtr&) {
                                      QStringList subjects;
                                      QSet<QString> seen;
                                      for (const VLGitCommit& commit : commits) {
                                          const QString subject = commit.subject().section(QLatin1Char('\n'), 0, 0);
                                          if (!seen.contains(subject)) {
                                              seen.insert(subject);
                                              subjects.append(subject);
                                          }
                                      }
                                      finishLoad(rankedTexts(subjects, pattern));
                                  });
}

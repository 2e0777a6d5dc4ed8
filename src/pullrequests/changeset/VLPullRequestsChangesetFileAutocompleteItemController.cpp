/*
 * Ranks a changeset's files against the typed pattern and keeps the result as suggestion rows. A
 * reload replaces the rows and then tells the delegate; the changeset is held weakly, so once it
 * is gone a reload with a pattern leaves no rows.
 */
#include "VLPullRequestsChangesetFileAutocompleteItemController.h"

#include "KDStringAdditions.h"
#include "VLAutocompleteItem.h"
#include "VLGitChangeset.h"

#include <algorithm>

namespace {

// The part after the last slash: "src/a/b.cpp" gives "b.cpp", and a path without a slash is
// returned whole.
QString fileName(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}

} // namespace

void VLPullRequestsChangesetFileAutocompleteItemController::reload()
{
    if (!m_searchPattern.isEmpty()) {
        std::vector<std::pair<double, QString>> ranked;
        if (const auto changeset = m_changeset.lock())
            for (const VLGitChangesetEntry& entry : changeset->entries()) {
                QStringList candidates{fileName(entry.filePath)};
                if (entry.oldFilePath)
                    candidates.append(fileName(*entry.oldFilePath));
                candidates.append(entry.filePath);
                if (entry.oldFilePath)
                    candidates.append(*entry.oldFilePath);
                for (const QString& candidate : std::as_const(candidates))
                    if (KDFuzzyMatches(m_searchPattern, candidate)) {
                        // The length is subtracted so that shorter texts win: a score of 20 gives
                        // 12 for a name of 8 characters but 5 for a path of 15. The row shows the
                        // current path even when a former one matched.
                        ranked.emplace_back(KDFuzzyMatchScore(m_searchPattern, candidate) - double(candidate.size()),
                                            entry.filePath);
                        // One row per file: the first candidate that matches decides, even if a
                        // later one would score higher.
                        break;
                    }
            }
        // Highest rank first; being stable, the sort leaves files of equal rank in the changeset's
        // order.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        m_items.clear();
        for (const auto& entry : ranked) {
            auto item = VLAutocompleteItem::suggestionItemWithSuggestion(entry.second);
            item->setSourceFilterName(m_filterName);
            m_items.append(item);
        }
    }
    // Told even when the pattern is empty and the rows were left alone.
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
}

void VLPullRequestsChangesetFileAutocompleteItemController::reloadWithCompletionHandler(
    CompletionHandler completionHandler)
{
    // Runs to its end before the handler is called, so the delegate hears first.
    reload();
    if (completionHandler)
        completionHandler(m_items);
}

void VLPullRequestsChangesetFileAutocompleteItemController::reset()
{
    // Clears rows and pattern without telling the delegate; the changeset and the filter name
    // stay.
    m_items.clear();
    m_searchPattern.clear();
}

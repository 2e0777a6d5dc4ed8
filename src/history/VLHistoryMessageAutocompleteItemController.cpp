#include "VLHistoryMessageAutocompleteItemController.h"

#include "Assert.h"

#include <QSet>
#include <algorithm>

namespace {

// Whether the message holds the pattern, letter case aside. An ASCII pattern is sought in the
// stored bytes, without decoding each message (a large history is scanned at every keystroke):
// UTF-8 keeps ASCII bytes out of other characters' encodings.
class MessageMatcher {
public:
    explicit MessageMatcher(const QString& pattern)
        : m_pattern(pattern)
        , m_isASCII(std::all_of(pattern.begin(), pattern.end(), [](QChar c) { return c.unicode() < 0x80; }))
        , m_bytes(pattern.toLower().toLatin1())
    {
    }

    bool matches(const ZODivCommit& commit) const
    {
        if (!m_isASCII)
            return commit.message().contains(m_pattern, Qt::CaseInsensitive);
        const QByteArrayView message = commit.messageBytes();
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return std::search(message.begin(), message.end(), m_bytes.begin(), m_bytes.end(),
                           [&lower](char a, char b) { return lower(a) == b; }) != message.end();
    }

private:
    QString m_pattern;
    bool m_isASCII;
    QByteArray m_bytes;
};

} // namespace

void VLHistoryMessageAutocompleteItemController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    m_items.clear();
    if (!m_searchPattern.isEmpty() && m_loadedCommits) {
        const QList<VLHistoryCommitItem> commits = m_loadedCommits();
        const MessageMatcher matcher(m_searchPattern);
        // A subject repeated by several commits is offered once.
        QSet<QString> subjects;
        for (const VLHistoryCommitItem& commit : commits) {
            if (!matcher.matches(commit.commit().gitCommit()))
                continue;
            const QString subject = commit.commit().subject();
            if (subject.isEmpty() || subjects.contains(subject))
                continue;
            subjects.insert(subject);
            auto item = VLAutocompleteItem::suggestionItemWithSuggestion(subject);
            item->setSourceFilterName(m_filterName);
            m_items.append(std::move(item));
            if (m_items.size() == MaximumNumberOfItems)
                break;
        }
    }
    if (delegate())
        delegate()->autocompleteItemControllerDidFinishLoading(*this);
}

void VLHistoryMessageAutocompleteItemController::reloadWithCompletionHandler(
    CompletionHandler completionHandler)
{
    reload();
    if (completionHandler)
        completionHandler(m_items);
}

void VLHistoryMessageAutocompleteItemController::reset()
{
    m_items.clear();
    m_searchPattern.clear();
}

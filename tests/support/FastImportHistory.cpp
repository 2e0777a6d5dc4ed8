/*
 * Writes git fast-import streams commit by commit, each generator growing a random but repeatable
 * history until its running mark reaches commitCount. A commit's mark is its name in the stream
 * and the number later commits pass as a parent, so parents are written before children; 0 stands
 * for no parent. Dates rise 60 seconds per mark, which makes creation order the date order too.
 * The forked and overlapping generators build their commits through changeCommit and
 * makeFastImportCommit, while the merged one writes its own, with bodies and files.
 */
#include "FastImportHistory.h"

#include <algorithm>
#include <random>
#include <vector>

namespace {
// A commit of subject "Change <mark>" a minute after the last, with a second parent when given.
QByteArray changeCommit(const QByteArray& ref, int mark, int firstParent, int secondParent)
{
    QByteArray text = makeFastImportCommit(ref, mark, 1500000000 + 60 * mark, "Change " + QByteArray::number(mark),
                                           firstParent);
    // The text so far ends with the from line, and the format wants merge after from, so the line
    // can simply be appended. The blank line then closes the commit.
    if (secondParent > 0)
        text += "merge :" + QByteArray::number(secondParent) + "\n";
    return text + "\n";
}
} // namespace

QByteArray makeMergedHistoryStream(int commitCount, unsigned seed, bool secondRoot, int longLivedFileEvery)
{
    // The standard fixes this engine's sequence, and plain % is used on it below; a std
    // distribution could give other numbers with another standard library.
    std::mt19937 random(seed);
    QByteArray stream;
    qint64 time = 1500000000;
    int mark = 0;
    int mainCommits = 0;
    auto commit = [&](const QByteArray& ref, int firstParent, int secondParent) {
        ++mark;
        time += 60;
        const QByteArray message = "Change " + QByteArray::number(mark) + "\n\nBody of change " +
                                   QByteArray::number(mark) + "\nwith a second line.\n";
        stream += "commit " + ref + "\nmark :" + QByteArray::number(mark) + "\n";
        stream += "author Ann Author <ann@example.com> " + QByteArray::number(time) + " +0000\n";
        stream += "committer Cy Committer <cy@example.com> " + QByteArray::number(time) + " +0000\n";
        stream += "data " + QByteArray::number(message.size()) + "\n" + message;
        if (firstParent > 0)
            stream += "from :" + QByteArray::number(firstParent) + "\n";
        if (secondParent > 0)
            stream += "merge :" + QByteArray::number(secondParent) + "\n";
        // The content is the file's own name, so marks 1 and 98 both write file1 with the same
        // bytes.
        const QByteArray file = "file" + QByteArray::number(mark % 97);
        stream += "M 644 inline " + file + "\ndata " + QByteArray::number(file.size()) + "\n" + file + "\n";
        // On the main line only: a merge keeps its first parent's tree, so a topic's change would go.
        if (longLivedFileEvery > 0 && ref == "refs/heads/main" && ++mainCommits % longLivedFileEvery == 0) {
            // The mark in the text makes each revision differ from the last. With
            // longLivedFileEvery at 3, main's 3rd, 6th and 9th commits write the file, merges
            // included in the count.
            const QByteArray text = "Revision " + QByteArray::number(mark) + "\n";
            stream += "M 644 inline long-lived.txt\ndata " + QByteArray::number(text.size()) + "\n" + text;
        }
        stream += "\n";
        if (mark % 1000 == 0)
            stream += "reset refs/tags/v" + QByteArray::number(mark) + "\nfrom :" + QByteArray::number(mark) +
                      "\n\n";
        return mark;
    };
    int mainTip = commit("refs/heads/main", 0, 0);
    int topicNumber = 0;
    // Starting as true when no second root is wanted switches that branch of the loop off.
    bool mergedSecondRoot = !secondRoot;
    while (mark < commitCount) {
        // Three commits follow, so the window closes early enough to leave room: with 1,000
        // commits it spans marks 500 to 996, and the merge is at most mark 999.
        if (!mergedSecondRoot && mark >= commitCount / 2 && mark < commitCount - 3) {
            mergedSecondRoot = true;
            // A reset without a from line leaves the branch empty, so its next commit is a root.
            stream += "reset refs/heads/other-root\n\n";
            int otherTip = commit("refs/heads/other-root", 0, 0);
            otherTip = commit("refs/heads/other-root", otherTip, 0);
            mainTip = commit("refs/heads/main", mainTip, otherTip);
        } else if (random() % 3 == 0) {
            // Seven names are reused in turn. The explicit from line moves the ref to the new
            // fork, and the earlier topic stays reachable through its merge into main.
            const QByteArray topic = "refs/heads/topic" + QByteArray::number(++topicNumber % 7);
            int topicTip = mainTip;
            const int length = 1 + int(random() % 20);
            // Stops one short of commitCount to keep a mark for the merge: at mark 95 of 100, a
            // topic of length 20 gets only 96 to 99, and the merge takes 100.
            for (int i = 0; i < length && mark < commitCount - 1; ++i)
                topicTip = commit(topic, topicTip, 0);
            mainTip = commit("refs/heads/main", mainTip, topicTip);
        } else {
            mainTip = commit("refs/heads/main", mainTip, 0);
        }
    }
    return stream;
}

QByteArray makeForkedTopicHistoryStream(int commitCount, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray stream;
    int mark = 0;
    auto commit = [&](const QByteArray& ref, int firstParent, int secondParent) {
        stream += changeCommit(ref, ++mark, firstParent, secondParent);
        return mark;
    };
    int mainTip = commit("refs/heads/main", 0, 0);
    int topicNumber = 0;
    while (mark < commitCount) {
        // A topic round adds at most 4 + 3 + 1 = 8 commits, so none starts with fewer than 8 left
        // and the total is exact. Below 9 commits the history is a straight line.
        if (random() % 2 || mark > commitCount - 8) {
            mainTip = commit("refs/heads/main", mainTip, 0);
            continue;
        }
        const QByteArray topic = "refs/heads/topic" + QByteArray::number(++topicNumber % 5);
        const int fork = mainTip;
        // Main moves on before the topic is written, which gives the topic the later dates. With
        // the fork at 10, main may take 11 and 12, the topic 13, and the merge 14 has parents 12
        // and 13.
        for (int count = 1 + int(random() % 4); count > 0; --count)
            mainTip = commit("refs/heads/main", mainTip, 0);
        int topicTip = fork;
        for (int count = 1 + int(random() % 3); count > 0; --count)
            topicTip = commit(topic, topicTip, 0);
        mainTip = commit("refs/heads/main", mainTip, topicTip);
    }
    return stream;
}

QByteArray makeOverlappingTopicsHistoryStream(int commitCount, int topicCount, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray stream;
    int mark = 0;
    auto commit = [&](const QByteArray& ref, int firstParent, int secondParent) {
        stream += changeCommit(ref, ++mark, firstParent, secondParent);
        return mark;
    };
    struct Topic {
        int tip = 0;
        int commitsToGo = 0;
    };
    int mainTip = commit("refs/heads/main", 0, 0);
    std::vector<Topic> topics(size_t(std::max(topicCount, 1)));
    for (Topic& topic : topics)
        topic = {mainTip, 1 + int(random() % 40)};
    // Slots past the topics belong to main: 18 topics give 20 slots, two of them main's. The
    // minimum of one keeps main moving when there are fewer than 9 topics.
    const int slots = int(topics.size()) + std::max(int(topics.size()) / 9, 1);
    while (mark < commitCount) {
        const int slot = int(random() % unsigned(slots));
        if (slot >= int(topics.size())) {
            mainTip = commit("refs/heads/main", mainTip, 0);
            continue;
        }
        Topic& topic = topics[size_t(slot)];
        // Each turn of the loop adds one commit, so a finished topic is merged only when its slot
        // is next drawn, and topics still open at the end stay unmerged.
        if (topic.commitsToGo > 0) {
            topic.tip = commit("refs/heads/topic" + QByteArray::number(slot), topic.tip, 0);
            --topic.commitsToGo;
            continue;
        }
        mainTip = commit("refs/heads/main", mainTip, topic.tip);
        topic = {mainTip, 1 + int(random() % 40)};
    }
    return stream;
}

QByteArray makeFastImportCommit(const QByteArray& ref, int mark, qint64 time, const QByteArray& subject, int parent)
{
    const QByteArray person = " A <a@example.com> " + QByteArray::number(time) + " +0000\n";
    // The data count covers the subject's bytes alone: "Change 12" gives 9, and the newline after
    // it is the optional one the format allows.
    QByteArray text = "commit " + ref + "\nmark :" + QByteArray::number(mark) + "\nauthor" + person + "committer" +
                      person + "data " + QByteArray::number(subject.size()) + "\n" + subject + "\n";
    if (parent)
        text += "from :" + QByteArray::number(parent) + "\n";
    return text;
}

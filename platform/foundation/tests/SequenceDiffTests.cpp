#include "SequenceDiff.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Applies the operations to the old text; also checks that they are listed in position order.
QString applied(const QString& from, const QString& to, const QList<SequenceDiff::Operation>& operations)
{
    QString result;
    qsizetype oldIndex = 0;
    qsizetype newIndex = 0;
    for (const SequenceDiff::Operation& operation : operations) {
        if (operation.kind == SequenceDiff::Kind::Deletion) {
            while (oldIndex < operation.index) {
                result += from[oldIndex++];
                ++newIndex;
            }
            ++oldIndex;
        } else {
            while (newIndex < operation.index) {
                result += from[oldIndex++];
                ++newIndex;
            }
            result += to[newIndex++];
        }
    }
    return result + from.mid(oldIndex);
}

} // namespace

TEST(SequenceDiff, findsAShortestEditThatTurnsTheOldSequenceIntoTheNew)
{
    struct Case {
        QString from;
        QString to;
        qsizetype distance;
    };
    const Case cases[] = {
        {"", "", 0},         {"abc", "abc", 0},        {"", "abc", 3},
        {"abc", "", 3},      {"abcabba", "cbabac", 5}, {"kitten", "sitting", 5},
        {"aaaa", "aaab", 2}, {"xabcx", "xacx", 1},
    };
    for (const Case& c : cases) {
        const auto operations = SequenceDiff::operations(
            c.from.size(), c.to.size(), [&](qsizetype i, qsizetype j) { return c.from[i] == c.to[j]; });
        EXPECT_EQ(operations.size(), c.distance) << c.from.toStdString() << " -> " << c.to.toStdString();
        EXPECT_EQ(applied(c.from, c.to, operations), c.to) << c.from.toStdString();
    }
}

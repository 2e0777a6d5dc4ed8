#include "ZODivForEachRef.h"

#include <gtest/gtest.h>

namespace {

// The literal's bytes, NULs included.
template <qsizetype Size> QByteArray bytes(const char (&literal)[Size])
{
    return QByteArray(literal, Size - 1);
}

} // namespace

// Records are NUL-ended fields with a newline between records; a field may hold newlines of its own.
TEST(ZODivForEachRef, readsEveryWholeRecordOfTheOutput)
{
    using Records = QList<QList<QByteArray>>;
    const struct {
        QByteArray output;
        Records records;
    } cases[] = {
        {"", {}},
        {"\n", {}},
        {bytes("refs/heads/a\0aaaa\0\n"), {{"refs/heads/a", "aaaa"}}},
        {bytes("refs/heads/a\0aaaa\0\nrefs/heads/b\0\0\n"), {{"refs/heads/a", "aaaa"}, {"refs/heads/b", ""}}},
        {bytes("refs/tags/v1\0line one\nline two\n\0"), {{"refs/tags/v1", "line one\nline two\n"}}},
        // A record cut short (a read that ended early) is no record.
        {bytes("refs/heads/a\0aaaa\0\nrefs/heads/b\0"), {{"refs/heads/a", "aaaa"}}},
    };
    for (const auto& [output, records] : cases)
        EXPECT_EQ(ZODivForEachRef::recordsFromOutput(output, 2), records) << output.toStdString();
}

/*
 * Checks that PropertyList turns QVariant trees into XML property lists and back, in memory and
 * through files. Failures come back as an empty result, an empty optional or false, together with
 * an ErrorPtr whose domain and code tell unsupported values, malformed text, failed reads and
 * failed writes apart. The file tests work in temporary folders and also check that the error
 * names the path and that a failed write leaves the earlier contents in place.
 */
#include "PropertyList.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>
#include <cmath>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// One map with a value of each kind the format is expected to carry, including empty and nested
// containers. The bytes need their explicit length because they begin with a zero, which would
// otherwise end the string. The integer 1 << 62 needs 64 bits. The time falls in the hour that
// Central European clocks skipped that day, so it only survives if it is handled as UTC.
QVariant sampleValue()
{
    return QVariantMap{
        {"name", QStringLiteral("Grüße, 日本 & <tags>")},
        {"count", qlonglong(-42)},
        {"large", qlonglong(1) << 62},
        {"ratio", 0.1},
        {"on", true},
        {"off", false},
        {"when", QDateTime(QDate(2024, 3, 31), QTime(2, 30, 5), Qt::UTC)},
        {"bytes", QByteArray("\x00\x01\xfe\xff", 4)},
        {"empty", QString("")},
        {"tools",
         QVariantList{QVariantMap{{"args", QVariantList{"$LOCAL", "$REMOTE"}}, {"nested", QVariantMap{}}},
                      QVariantList{}}},
    };
}

bool isMalformed(const QByteArray& data)
{
    ErrorPtr error;
    const std::optional<QVariant> value = PropertyList::deserialize(data, &error);
    // Requires both signs of failure, no value and a set error, and the exact code, so a failure
    // for another reason does not pass.
    return !value && error && error->is(PropertyListErrorDomain, int(PropertyListErrorCode::Malformed));
}

} // namespace

TEST(FoundationPropertyList, roundTripsNestedValues)
{
    ErrorPtr error;
    const QByteArray data = PropertyList::serialize(sampleValue(), &error);
    // The message after << is evaluated only when the assertion fails, so the error is not
    // dereferenced after a success.
    ASSERT_FALSE(data.isEmpty()) << qPrintable(error->localizedFailureReason());
    EXPECT_TRUE(data.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(data.contains("<!DOCTYPE plist PUBLIC"));
    EXPECT_TRUE(data.contains("<plist version=\"1.0\">"));
    EXPECT_TRUE(data.contains("<date>2024-03-31T02:30:05Z</date>"));
    const std::optional<QVariant> read = PropertyList::deserialize(data, &error);
    ASSERT_TRUE(read.has_value()) << qPrintable(error->localizedFailureReason());
    EXPECT_EQ(read->toMap(), sampleValue().toMap());
}

TEST(FoundationPropertyList, readsTheUsualSpellings)
{
    // Spellings that differ from what a plain writer would emit: self-closed elements, blanks
    // around a number, a comment, and base64 split over lines. AAH+ gives the bytes 00 01 fe and
    // /w== gives ff, once the blanks between them are ignored.
    const QByteArray data = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- a comment -->
<array>
  <string/>
  <integer> 7 </integer>
  <real>2.5</real>
  <real>-infinity</real>
  <data>
    AAH+
    /w==
  </data>
  <dict/>
  <string>a &amp; b</string>
</array>
</plist>)";
    ErrorPtr error;
    const std::optional<QVariant> read = PropertyList::deserialize(data, &error);
    ASSERT_TRUE(read.has_value()) << qPrintable(error->localizedFailureReason());
    const QVariantList list = read->toList();
    ASSERT_EQ(list.size(), 7);
    EXPECT_EQ(list[0], QString(""));
    EXPECT_EQ(list[1].toLongLong(), 7);
    EXPECT_DOUBLE_EQ(list[2].toDouble(), 2.5);
    EXPECT_TRUE(std::isinf(list[3].toDouble()));
    EXPECT_EQ(list[4].toByteArray(), QByteArray("\x00\x01\xfe\xff", 4));
    EXPECT_EQ(list[5].toMap(), QVariantMap());
    EXPECT_EQ(list[6], "a & b");
}

TEST(FoundationPropertyList, malformedDocumentsAreErrors)
{
    const QByteArray header = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    // Each case breaks one kind of rule: no plist root, a key without a value or a value without a
    // key, unreadable scalars, an integer beyond 64 bits, a second top-level value, stray text, or
    // a document cut short. The last opens 100000 arrays and closes none; it has to come back as
    // an error and not exhaust the stack.
    const QByteArray cases[] = {
        "",
        "not xml",
        "<array/>",
        header + "<dict><key>a</key></dict></plist>",
        header + "<dict><string>a</string></dict></plist>",
        header + "<integer>12x</integer></plist>",
        header + "<integer>99999999999999999999999</integer></plist>",
        header + "<date>yesterday</date></plist>",
        header + "<data>@@@</data></plist>",
        header + "<true>x</true></plist>",
        header + "<unknown/></plist>",
        header + "<string>a</string><string>b</string></plist>",
        header + "<array><string>a</string>",
        header + "<string>a<b/></string></plist>",
        header + "text</plist>",
        header + QByteArray(100000, '[').replace('[', "<array>") + "</plist>",
    };
    for (const QByteArray& data : cases)
        EXPECT_TRUE(isMalformed(data)) << data.left(80).constData();
}

TEST(FoundationPropertyList, valuesWithoutAFormAreRefused)
{
    // A null, a URL and a point have no property list element. The point sits inside a list, so
    // one unsupported element refuses the whole value.
    for (const QVariant& value :
         {QVariant(), QVariant(QUrl("file:///x")), QVariant(QVariantList{QPoint(1, 2)})}) {
        ErrorPtr error;
        EXPECT_TRUE(PropertyList::serialize(value, &error).isEmpty());
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->is(PropertyListErrorDomain, int(PropertyListErrorCode::UnsupportedValue)));
    }
}

TEST(FoundationPropertyList, filesAreWrittenAndReadBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tools.plist");
    ErrorPtr error;
    ASSERT_TRUE(PropertyList::writeToFile(sampleValue(), path, &error));
    const std::optional<QVariant> read = PropertyList::readFromFile(path, &error);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->toMap(), sampleValue().toMap());

    // The same ErrorPtr is used for each call, and a failing call replaces what it held.
    EXPECT_FALSE(PropertyList::readFromFile(dir.filePath("missing.plist"), &error));
    EXPECT_TRUE(error->is(PropertyListErrorDomain, int(PropertyListErrorCode::ReadFailed)));
    EXPECT_EQ(error->userInfo().value(ErrorFilePathKey), dir.filePath("missing.plist"));

    // Missing parent folders are not created; the write fails instead.
    EXPECT_FALSE(PropertyList::writeToFile(sampleValue(), dir.filePath("no/such/folder.plist"), &error));
    EXPECT_TRUE(error->is(PropertyListErrorDomain, int(PropertyListErrorCode::WriteFailed)));
}

TEST(FoundationPropertyList, aFailedWriteLeavesTheOldFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Tools.plist");
    ASSERT_TRUE(PropertyList::writeToFile(QVariantMap{{"version", 1}}, path, nullptr));
    // Opens the file afresh on each call, so the comparison sees what is on disk at that moment.
    const auto contents = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    const QByteArray before = contents();

    ErrorPtr error;
    // Map keys are sorted, so "a" comes before the URL under "z": the value is found to be
    // unsupported only after a part that could be written.
    const QVariantMap halfWritable{{"a", 2}, {"z", QVariantList{1, QUrl("file:///x")}}};
    EXPECT_FALSE(PropertyList::writeToFile(halfWritable, path, &error));
    EXPECT_TRUE(error->is(PropertyListErrorDomain, int(PropertyListErrorCode::UnsupportedValue)));
    EXPECT_EQ(contents(), before);

    // Permissions do not bind the super-user.
    if (geteuid() != 0) {
        // Takes write permission from the folder, not from the file. Overwriting the file in place
        // would still work then; the expected failure means that writing needs to create something
        // in the folder.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        EXPECT_FALSE(PropertyList::writeToFile(QVariantMap{{"version", 2}}, path, &error));
        // Restored before the checks, so that the temporary folder can be emptied and removed at
        // the end.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EXPECT_TRUE(error->is(PropertyListErrorDomain, int(PropertyListErrorCode::WriteFailed)));
        EXPECT_EQ(error->userInfo().value(ErrorFilePathKey), path);
        EXPECT_EQ(contents(), before);
    }
    // Neither failed write may leave a partial or temporary file beside the real one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Tools.plist"});
}

TEST(FoundationPropertyList, aDamagedFileIsAnErrorNamingThePath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Damaged.plist");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><stri");
    // Closing flushes the buffer, so the reader finds the text on disk, cut off in the middle of a
    // tag.
    file.close();
    ErrorPtr error;
    EXPECT_FALSE(PropertyList::readFromFile(path, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(PropertyListErrorDomain, int(PropertyListErrorCode::Malformed)));
    // An error from parsing carries the path as well when the text came from a file, just as a
    // failed read does.
    EXPECT_EQ(error->userInfo().value(ErrorFilePathKey), path);
    EXPECT_FALSE(error->localizedFailureReason().isEmpty());
}

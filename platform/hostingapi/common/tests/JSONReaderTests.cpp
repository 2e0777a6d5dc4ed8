#include "JSONReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The value the reader stands at, as a document would hold it; numbers are taken from their text.
QJsonValue valueOf(JSONReader& reader)
{
    switch (reader.type()) {
    case JSONReader::Type::Object: {
        reader.enterObject();
        QJsonObject object;
        while (reader.nextMember()) {
            const QString name = QString::fromUtf8(reader.name());
            object.insert(name, valueOf(reader));
        }
        return object;
    }
    case JSONReader::Type::Array: {
        reader.enterArray();
        QJsonArray array;
        while (reader.nextElement())
            array.append(valueOf(reader));
        return array;
    }
    case JSONReader::Type::String:
        return reader.readString();
    case JSONReader::Type::Bool:
        return reader.readBool();
    case JSONReader::Type::Number: {
        const QByteArray text = reader.skipValue().toByteArray();
        return QJsonDocument::fromJson('[' + text + ']').array().at(0);
    }
    case JSONReader::Type::Null:
        reader.skipValue();
        return QJsonValue::Null;
    case JSONReader::Type::None:
        break;
    }
    reader.skipValue();
    return QJsonValue::Undefined;
}

void expectSameAsQt(const QByteArray& text)
{
    SCOPED_TRACE(text.left(60).toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    const bool isValid = error.error == QJsonParseError::NoError;
    JSONReader reader(text);
    const QJsonValue read = valueOf(reader);
    ASSERT_EQ(reader.atEnd() && !reader.hasError(), isValid);
    if (!isValid)
        return;
    EXPECT_EQ(read, document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
}

QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

} // namespace

// Grammar, escapes, UTF-8, numbers, white space, repeated names and nesting: each text is taken
// or refused as Qt's parser takes or refuses it, and read as the same values.
TEST(JSONReader, readsEveryTextAsQtsParserDoes)
{
    const QByteArray texts[] = {
        "[]",
        "{}",
        " \t\r\n[ ] \n",
        "\xEF\xBB\xBF[1]",
        "[1,-2,3.5,1e2,1E-2,2.5e+3,0,-0,true,false,null]",
        R"({"a":{"b":[1,{"c":"d"}]},"e":[],"f":{}})",
        R"(["\"\\\/\b\f\n\r\t", "\u00e9\u20AC", "\ud83d\ude00", "\ud800", "x\u0000y"])",
        "[\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\", \"\"]",
        R"({"a\u0062":1, "\u00e9":2})",
        R"({"a":1,"b":2,"a":3})",
        "{ \"a\" :\t1 ,\n\"b\"\r: [ ] }",
        "[9223372036854775807,-9223372036854775808,9223372036854775808,123456789012345678901234]",
        "[1e-400]",
        // Qt's parser is lenient here, and so the reader: digits left out beside the point, a
        // backslash before any character, control characters in a string.
        "[1., .5, -.5, 1.e2]",
        R"(["\x\'"])",
        "[\"a\nb\tc\x01\"]",
        nested(1024),
        // Refused.
        "",
        " ",
        "[",
        "]",
        "[1,]",
        "[,1]",
        "[1 2]",
        R"({"a"})",
        R"({"a":})",
        R"({"a":1,})",
        R"({"a":1 "b":2})",
        "{a:1}",
        "{'a':1}",
        "[01]",
        "[1.]",
        "[.5]",
        "[-]",
        "[1e]",
        "[.]",
        "[-.]",
        "[e5]",
        "[+1]",
        "[0x1]",
        "[1e999]",
        "[tru]",
        "[nul]",
        "[True]",
        R"(["\u12G4"])",
        R"(["\u12"])",
        "[\"abc]",
        "[\"\\\xC3\xA9\"]",
        "[\"\xC3\"]",
        "[\"\xC0\xAF\"]",
        "[\"\xED\xA0\x80\"]",
        "[\"\xF4\x90\x80\x80\"]",
        "[\"\xFF\"]",
        "[1] x",
        "[1][2]",
        "{}}",
        nested(1025),
    };
    for (const QByteArray& text : texts)
        expectSameAsQt(text);
    // Strings are scanned eight bytes at a time: each byte that ends a plain run, at every place
    // of a word, and a string the text ends in.
    for (int before = 0; before < 17; ++before) {
        for (const char* special : {"\\\"", "\\u00e9", "\xC3\xA9", "\xC3", "\\", "\xF0\x9F\x98\x80"})
            expectSameAsQt("[\"" + QByteArray(before, 'a') + special + QByteArray(9, 'b') + "\"]");
        expectSameAsQt("[\"" + QByteArray(before, 'a'));
    }
}

// What a decoder's reads give for values of every kind, as QJsonValue converts them; an empty
// text stays apart from a missing one, since a merge writes an empty text but not a missing one.
TEST(JSONReader, readsValuesAsQJsonValueConvertsThem)
{
    const QByteArray values[] = {
        "0",
        "-0",
        "42",
        "-42",
        "9223372036854775807",
        "-9223372036854775808",
        "9223372036854775808",
        "1.5",
        "3.0",
        "1e3",
        "1E+2",
        "-1e-2",
        "1e300",
        "-2.0e1",
        "7.",
        ".5",
        "\"\\q\"",
        "\"\"",
        "\"7\"",
        "\"é\"",
        "true",
        "false",
        "null",
        "[1]",
        "{}",
    };
    for (const QByteArray& value : values) {
        SCOPED_TRACE(value.toStdString());
        const QJsonValue qt = QJsonDocument::fromJson('[' + value + ']').array().at(0);
        const auto readOne = [&](const auto& read) {
            const QByteArray text = '[' + value + ",0]";
            JSONReader reader(text);
            EXPECT_TRUE(reader.enterArray());
            EXPECT_TRUE(reader.nextElement());
            const auto result = read(reader);
            EXPECT_TRUE(reader.nextElement());
            EXPECT_EQ(reader.readInteger(), 0);
            EXPECT_FALSE(reader.nextElement());
            EXPECT_TRUE(reader.atEnd());
            return result;
        };
        EXPECT_EQ(readOne([](JSONReader& reader) { return reader.readInteger(); }), qt.toInteger());
        EXPECT_EQ(readOne([](JSONReader& reader) { return reader.readBool(); }), qt.toBool());
        const QString string = readOne([](JSONReader& reader) { return reader.readString(); });
        EXPECT_EQ(string, qt.toString());
        EXPECT_EQ(string.isNull(), qt.toString().isNull());
    }
}

// A decoder reads the members it knows: the others, and a value of another kind than it expects,
// are skipped whole, and the reader goes on at the next member.
TEST(JSONReader, skipsWhatADecoderLeavesUnread)
{
    const QByteArray text =
        R"({"skipped": {"deep": [1, {"x": "]}"}, [[]]]}, "owner": {"id": 7, "name": "Ada"},)"
        R"( "list": [3, 4], "id": 12, "name": "n"})";
    JSONReader reader(text);
    ASSERT_TRUE(reader.enterObject());
    QStringList names;
    qint64 id = 0;
    QString name;
    QByteArrayView owner;
    while (reader.nextMember()) {
        names.append(QString::fromUtf8(reader.name()));
        if (reader.name() == "owner")
            owner = reader.skipValue();
        else if (reader.name() == "list")
            EXPECT_FALSE(reader.enterObject());
        else if (reader.name() == "id")
            id = reader.readInteger();
        else if (reader.name() == "name")
            name = reader.readString();
    }
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(names, QStringList({"skipped", "owner", "list", "id", "name"}));
    EXPECT_EQ(id, 12);
    EXPECT_EQ(name, QStringLiteral("n"));
    EXPECT_EQ(owner, QByteArrayView(R"({"id": 7, "name": "Ada"})"));
}

// After a fault every read answers nothing: a decoder's loop ends, and the answer reads as no JSON.
TEST(JSONReader, stopsAtItsFirstFault)
{
    JSONReader reader(R"([1, 2 3, 4])");
    ASSERT_TRUE(reader.enterArray());
    QList<qint64> read;
    while (reader.nextElement())
        read.append(reader.readInteger());
    EXPECT_EQ(read, QList<qint64>({1, 2}));
    EXPECT_TRUE(reader.hasError());
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.type(), JSONReader::Type::None);
    EXPECT_FALSE(reader.enterObject());
    EXPECT_TRUE(reader.readString().isNull());
    EXPECT_TRUE(reader.skipValue().isEmpty());
}

/*
 * Checks how control characters in a name are made visible on one line, either as Unicode control
 * pictures or as backslash escapes. A callback decides for each picture whether it may be used, so
 * the tests can force either form; without one, the application's font decides. fromText only
 * escapes, while fromPath also quotes the whole path once it has escaped a control character.
 */
#include "VLSingleLineText.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// One input with its result when every picture is allowed and when none is.
struct ShownName {
    QString name;
    QString withPictures;
    QString withoutPictures;
};

} // namespace

TEST(VLSingleLineText, showsControlCharactersAsPicturesOrAsGitQuotesThem)
{
    const std::vector<ShownName> cases = {
        {"plain name.txt", "plain name.txt", "plain name.txt"},
        {"tab\tname", QString::fromUtf8("tab\u2409name"), "tab\\tname"},
        {"line\nbreak\r", QString::fromUtf8("line\u240Abreak\u240D"), "line\\nbreak\\r"},
        {QString("bell") + QChar(0x07) + "escape" + QChar(0x1b), QString::fromUtf8("bell\u2407escape\u241B"),
         "bell\\007escape\\033"},
        {QString("delete") + QChar(0x7f), QString::fromUtf8("delete\u2421"), "delete\\177"},
        {"back\\slash and \u00e9", "back\\slash and \u00e9", "back\\slash and \u00e9"},
    };
    for (const ShownName& shown : cases) {
        EXPECT_EQ(VLSingleLineText::fromText(shown.name, [](char16_t) { return true; }), shown.withPictures);
        EXPECT_EQ(VLSingleLineText::fromText(shown.name, [](char16_t) { return false; }),
                  shown.withoutPictures);
    }
}

TEST(VLSingleLineText, keepsOnlyThePicturesTheFontHas)
{
    // The callback is given the picture, not the control character: tab, 0x09, arrives as 0x2409
    // and is accepted, while newline arrives as 0x240A and falls back to its escape.
    const auto hasOnlyTab = [](char16_t picture) { return picture == 0x2409; };
    EXPECT_EQ(VLSingleLineText::fromText("a\tb\nc", hasOnlyTab), QString::fromUtf8("a\u2409b\\nc"));
}

TEST(VLSingleLineText, asksTheApplicationsFontForThePicture)
{
    const bool fontHasTab = QFontMetrics(QGuiApplication::font()).inFont(QChar(0x2409));
    EXPECT_EQ(VLSingleLineText::fromText("tab\tname"),
              fontHasTab ? QString::fromUtf8("tab\u2409name") : QString("tab\\tname"));
}

TEST(VLSingleLineText, writesAPathWithAnEscapedControlCharacterAsGitQuotesIt)
{
    const std::vector<ShownName> cases = {
        {"plain name.txt", "plain name.txt", "plain name.txt"},
        {"tab\tname", QString::fromUtf8("tab\u2409name"), "\"tab\\tname\""},
        {"tab\\tname", "tab\\tname", "tab\\tname"},
        {"line\nbreak\x1b", QString::fromUtf8("line\u240Abreak\u241B"), "\"line\\nbreak\\033\""},
        {"back\\slash\t\"quote\"", QString::fromUtf8("back\\slash\u2409\"quote\""),
         "\"back\\\\slash\\t\\\"quote\\\"\""},
    };
    for (const ShownName& shown : cases) {
        EXPECT_EQ(VLSingleLineText::fromPath(shown.name, [](char16_t) { return true; }), shown.withPictures);
        EXPECT_EQ(VLSingleLineText::fromPath(shown.name, [](char16_t) { return false; }),
                  shown.withoutPictures);
    }
    // A real tab and a typed backslash followed by t must not look alike. Without the picture, the
    // first is told apart by its quotes.
    EXPECT_NE(VLSingleLineText::fromPath("a\tb"), VLSingleLineText::fromPath("a\\tb"));
}

/*
 * Checks the theme file format, the rules for file and theme names, and what a folder load makes
 * of good, repeated and damaged files. The JSON is built by helpers that give a valid theme, which
 * a case then spoils in one place, so a refusal points to that change. Folder loads go through the
 * theme queue and answer on the main queue, which the fixture pumps. File dates matter, since the
 * older of two clashing files wins.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "ThemeQueue.h"
#include "ThemeSerialization.h"
#include "VLThemeFileLocations.h"
#include "VLThemeNames.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

namespace {

// The defaults give a colour the reader takes; a test passes another version, alpha or hex text to
// try one of them.
QJsonObject colorObject(const char* hex, double alpha = 0.5, int version = 3)
{
    return {{"version", version}, {"alpha", alpha}, {"hexValue", hex}};
}

// A theme the reader accepts as it stands. Its colours are written in different ways on purpose of
// coverage: "FF3A2F" has no number sign and "#ffffff" is in lower case, and both must read.
QJsonObject themeObject(const QString& name = QStringLiteral("Mine"),
                        const QString& identifier = QStringLiteral("1D4A2F8E-0000-4000-8000-000000000001"))
{
    return {{"version", 4},
            {"identifier", identifier},
            {"name", name},
            {"fontName", "DejaVu Sans Mono"},
            {"fontSize", 12},
            {"addedColor", colorObject("#62DA38", 0.15)},
            {"deletedColor", colorObject("FF3A2F", 0.15)},
            {"backgroundColor", colorObject("#ffffff", 1.0)},
            {"textColor", colorObject("#000000", 0.5)}};
}

// The indented form puts a space after each colon, and the infinite font size case relies on it to
// find "fontSize": 12 in the text.
QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson();
}

class ThemeFilesTest : public ModelFixture {
protected:
    QString writeFile(const QString& fileName, const QByteArray& bytes)
    {
        const QString path = QDir(folder.path()).filePath(fileName);
        // Apart in time, so that the files' dates order them.
        QThread::msleep(20);
        // Closes as it goes out of scope, so the bytes have reached the file before a load looks
        // for them.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Returns the names of the loaded themes first and the names of the files left out second,
    // both in the order of the load. The callback fills locals by reference, so the method waits
    // for it.
    std::pair<QStringList, QStringList> loadFolder()
    {
        QStringList names;
        QStringList invalid;
        bool done = false;
        ThemeQueue::enqueueLoadThemesOperation(QUrl::fromLocalFile(folder.path()),
                                               [&](const QList<VLThemePtr>& themes, const QList<QUrl>& urls) {
                                                   for (const VLThemePtr& theme : themes)
                                                       names.append(theme->name());
                                                   for (const QUrl& url : urls)
                                                       invalid.append(url.fileName());
                                                   done = true;
                                               });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
        return {names, invalid};
    }

    QTemporaryDir folder;
};

} // namespace

// The theme goes to text and back without touching the disk.
TEST_F(ThemeFilesTest, aWrittenThemeReadsBackWithItsIdentifierFontAndColoursInIndentedJSON)
{
    const VLThemePtr theme = VLTheme::makeSolarizedDarkTheme();
    const QString text = ThemeSerialization::jsonStringFromTheme(*theme);
    EXPECT_TRUE(text.contains("\n    \"name\": \"Solarized (Dark)\"")) << text.toStdString();
    const VLThemePtr read = ThemeSerialization::themeFromJSONString(text);
    ASSERT_TRUE(read);
    // Equality looks at name and version alone, so identifier, font and colours are compared one
    // by one below.
    EXPECT_TRUE(read->isEqual(*theme));
    EXPECT_EQ(read->identifier(), theme->identifier());
    EXPECT_EQ(read->fontName(), QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family());
    // A generic name such as "monospace" would fail here: the file must name a family the machine
    // has.
    EXPECT_TRUE(QFontDatabase::hasFamily(read->fontName()));
    EXPECT_EQ(read->fontSize(), 11.0f);
    EXPECT_EQ(read->backgroundColor(), VLColorInfo(3, 1.0, "#002B36"));
    EXPECT_EQ(read->deletedColor(), VLColorInfo(3, 0.35, "#DC322F"));
    EXPECT_EQ(read->textColor().version(), 3);
    EXPECT_EQ(theme->identifier().size(), 36);
    EXPECT_EQ(theme->identifier(), theme->identifier().toUpper());
    // Two calls for the same built-in give two identifiers, although the themes are equal by
    // isEqual().
    EXPECT_NE(VLTheme::makeSolarizedDarkTheme()->identifier(), theme->identifier());
}

TEST_F(ThemeFilesTest, theReaderTakesOnlyTheCurrentFormatWithSixDigitColours)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        bool isTheme;
    };
    QJsonObject version5 = themeObject();
    version5["version"] = 5;
    QJsonObject version3 = themeObject();
    version3["version"] = 3;
    QJsonObject noVersion = themeObject();
    noVersion.remove("version");
    // Truncating 4.5 would give 4, an accepted version, so this shows that a fraction is refused
    // and not cut off.
    QJsonObject fractionalVersion = themeObject();
    fractionalVersion["version"] = 4.5;
    QJsonObject colourVersion2 = themeObject();
    colourVersion2["textColor"] = colorObject("#000000", 0.5, 2);
    QJsonObject stringFontSize = themeObject();
    stringFontSize["fontSize"] = "12";
    QJsonObject unknownKeys = themeObject();
    unknownKeys["comment"] = "kept out";
    QJsonObject notAUUID = themeObject(QStringLiteral("Mine"), QStringLiteral("not a UUID"));
    // An alpha of 7 does not refuse the file; reading leaves the range alone.
    QJsonObject alphaOutside = themeObject();
    alphaOutside["addedColor"] = colorObject("#62DA38", 7.0);
    QJsonObject badHex = themeObject();
    badHex["addedColor"] = colorObject("#62DA3", 0.2);
    QJsonObject hexWithWords = themeObject();
    hexWithWords["addedColor"] = colorObject("red", 0.2);
    QJsonObject eightDigits = themeObject();
    eightDigits["addedColor"] = colorObject("#62DA38FF", 0.2);
    QJsonObject colourArray = themeObject();
    colourArray["textColor"] = QJsonArray{1, 2, 3};
    // Blanks after the opening brace keep the JSON valid, so it is the size that refuses it: 2 MiB
    // against a limit of 1 MiB.
    QByteArray huge = json(themeObject());
    huge.insert(1, QByteArray(2 * 1024 * 1024, ' '));
    // In the infinite case, 1e999 lies far beyond the largest double, about 1.8e308. It is put in
    // as text, since QJsonObject has no way to write such a number.
    const Case cases[] = {
        {"version 4", json(themeObject()), true},
        {"version 5", json(version5), true},
        {"version 3", json(version3), false},
        {"no version", json(noVersion), false},
        {"fractional version", json(fractionalVersion), false},
        {"colour version 2", json(colourVersion2), false},
        {"font size as text", json(stringFontSize), false},
        {"unknown keys", json(unknownKeys), true},
        {"identifier not a UUID", json(notAUUID), true},
        {"alpha outside 0 to 1 (held at use)", json(alphaOutside), true},
        {"five hex digits", json(badHex), false},
        {"a colour word", json(hexWithWords), false},
        {"eight hex digits", json(eightDigits), false},
        {"colour as an array", json(colourArray), false},
        {"top-level array", "[1, 2]", false},
        {"bare number", "4", false},
        {"not JSON", "{\"version\": 4,", false},
        {"infinite font size",
         QByteArray(json(themeObject())).replace("\"fontSize\": 12", "\"fontSize\": 1e999"), false},
        {"2 MiB", huge, false},
    };
    // Expectations, not assertions, let the remaining cases run after a failure, and the label
    // tells which one it was.
    for (const Case& c : cases) {
        const VLThemePtr theme = ThemeSerialization::themeFromFileData(c.bytes);
        EXPECT_EQ(theme != nullptr, c.isTheme) << c.what;
    }
    const VLThemePtr five = ThemeSerialization::themeFromFileData(json(version5));
    ASSERT_TRUE(five);
    EXPECT_EQ(five->version(), 5);
    // Saving a newer theme must not lower its version to the current one.
    EXPECT_TRUE(ThemeSerialization::jsonStringFromTheme(*five).contains("\"version\": 5"));
    // A key the reader does not know is lost on the next save, since a theme keeps no member for
    // it.
    EXPECT_FALSE(
        ThemeSerialization::jsonStringFromTheme(*ThemeSerialization::themeFromFileData(json(unknownKeys)))
            .contains("comment"));
    EXPECT_EQ(ThemeSerialization::themeFromFileData(json(themeObject()))->fontSize(), 12.0f);
}

TEST_F(ThemeFilesTest, onlyAnExactVeltothemeExtensionMakesAThemeFile)
{
    // "a.b.veltotheme" shows that the last dot decides, and the capital spelling that case counts.
    const std::pair<const char*, bool> cases[] = {
        {"/t/Mine.veltotheme", true}, {"/t/Mine.VELTOTHEME", false}, {"/t/Mine.json", false},
        {"/t/Mine", false},           {"/t/a.b.veltotheme", true},
    };
    for (const auto& [path, isTheme] : cases)
        EXPECT_EQ(VLTheme::isThemeFileAt(QUrl::fromLocalFile(path)), isTheme) << path;
}

TEST_F(ThemeFilesTest, hostileNamesAreRefusedByTheOneNameRule)
{
    // The lengths 200 and 201 stand on either side of the limit. The NUL case is joined from
    // pieces, because a plain literal would end at the NUL and leave just "a", a valid name.
    const std::pair<QString, bool> cases[] = {
        {"Mine", true},
        {"Solarized (Dark)", true},
        {QString(200, QLatin1Char('x')), true},
        {QString(201, QLatin1Char('x')), false},
        {"", false},
        {" Mine", false},
        {"Mine ", false},
        {".x", false},
        {"../x", false},
        {"a/b", false},
        {QString("a") + QChar(0) + "b", false},
        {"line\nbreak", false},
    };
    for (const auto& [name, isValid] : cases)
        EXPECT_EQ(VLThemeFileLocations::isValidThemeName(name), isValid) << name.toStdString();
}

TEST_F(ThemeFilesTest, aFolderLoadReadsOnlyThemeFilesOldestFirstAndSetsRepeatsAndBadNamesApart)
{
    // Made one after the other, so that birth times (where kept) and modification times agree.
    writeFile("Mine.veltotheme", json(themeObject("Mine", "A")));
    // Repeats the name of the first file under another identifier.
    writeFile("Copy.veltotheme", json(themeObject("Mine", "B")));
    // Repeats the first file's identifier under another name, which is enough to leave it out.
    writeFile("Other.veltotheme", json(themeObject("Other", "A")));
    // The next three are passed over in silence, in neither list: a foreign extension, one in
    // capitals and a hidden file.
    writeFile("Json.json", json(themeObject("Json", "C")));
    writeFile("Capital.VELTOTHEME", json(themeObject("Capital", "D")));
    writeFile(".Hidden.veltotheme", json(themeObject("Hidden", "E")));
    writeFile("Broken.veltotheme", "{");
    // The file name is fine here; it is the name inside, with its leading dot, that is refused.
    writeFile("Dotted.veltotheme", json(themeObject(".x", "F")));
    const auto [names, invalid] = loadFolder();
    EXPECT_EQ(names, QStringList({"Mine"}));
    // The files left out come oldest first as well, whatever the reason for each.
    EXPECT_EQ(invalid,
              QStringList({"Copy.veltotheme", "Other.veltotheme", "Broken.veltotheme", "Dotted.veltotheme"}));
}

// A theme file edited by hand or cut off half-way is named among those left out, never dropped
// without a word, and stays on disk as it was.
TEST_F(ThemeFilesTest, aThemeFileDamagedByHandIsNamedAmongThoseLeftOutAndKept)
{
    const QByteArray whole = json(themeObject("Mine", "A"));
    QByteArray badColour = whole;
    // Still six characters and sound JSON, so the refusal must come from the letters, which are no
    // hex digits.
    badColour.replace("#62DA38", "#GG00ZZ");
    const struct {
        const char* fileName;
        QByteArray bytes;
    } cases[] = {{"Cut.veltotheme", whole.left(whole.size() / 2)},
                 {"Colour.veltotheme", badColour},
                 {"Empty.veltotheme", QByteArray()}};
    // Each damaged file is alone in the folder when loaded, so the lists can be compared whole.
    for (const auto& damaged : cases) {
        const QString path = writeFile(damaged.fileName, damaged.bytes);
        const auto [names, invalid] = loadFolder();
        EXPECT_TRUE(names.isEmpty()) << damaged.fileName;
        EXPECT_EQ(invalid, QStringList{damaged.fileName});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The bytes are compared to show that the load neither repaired nor emptied the file.
        EXPECT_EQ(file.readAll(), damaged.bytes) << damaged.fileName;
        file.close();
        QFile::remove(path);
    }
}

// Both orders are tried, because with one alone a load sorted by file name could pass by chance:
// "Copy" sorts before "Mine".
TEST_F(ThemeFilesTest, ofTwoFilesOfOneNameTheOlderWinsWhicheverWasWrittenFirst)
{
    for (const bool copyFirst : {false, true}) {
        const QString first = copyFirst ? "Copy.veltotheme" : "Mine.veltotheme";
        const QString second = copyFirst ? "Mine.veltotheme" : "Copy.veltotheme";
        // The file name serves as the identifier, so the two files clash by theme name and nothing
        // else.
        writeFile(first, json(themeObject("Mine", first)));
        writeFile(second, json(themeObject("Mine", second)));
        const auto [names, invalid] = loadFolder();
        EXPECT_EQ(names, QStringList({"Mine"}));
        EXPECT_EQ(invalid, QStringList({second}));
        // Both files go before the second round. One left behind would be written over and could
        // keep its old birth time, which would upset the order of age.
        QFile::remove(QDir(folder.path()).filePath(first));
        QFile::remove(QDir(folder.path()).filePath(second));
    }
}

// A missing folder is no failure: the callback still comes, with two empty lists.
TEST_F(ThemeFilesTest, aFolderThatIsNotThereLoadsAsNothing)
{
    bool done = false;
    ThemeQueue::enqueueLoadThemesOperation(QUrl::fromLocalFile(folder.filePath("missing")),
                                           [&](const QList<VLThemePtr>& themes, const QList<QUrl>& urls) {
                                               EXPECT_TRUE(themes.isEmpty());
                                               EXPECT_TRUE(urls.isEmpty());
                                               done = true;
                                           });
    EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
    ErrorPtr error;
    EXPECT_FALSE(
        ThemeQueue::loadThemeAndWait(QUrl::fromLocalFile(folder.filePath("missing.veltotheme")), &error));
    // A missing file gives no theme and no error either, so a caller has to test the theme and
    // cannot go by the error alone.
    EXPECT_FALSE(error);
}

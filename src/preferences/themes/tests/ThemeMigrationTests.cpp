/*
 * Old theme files are written to a temporary folder, migrated there, and read back through
 * ThemeQueue to check the converted themes. v1Color, v2Color and oldTheme build the old JSON,
 * write() puts it on disk and migrate() runs the manager over the whole folder. The test migrates
 * twice, and the order matters: the second run must meet the files the first one wrote.
 */
#include "ModelFixture.h"
#include "ThemeMigrationManager.h"
#include "ThemeQueue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

QJsonObject v1Color(double red, double green, double blue, double alpha = 0.5)
{
    return {{"alphaComponentKey", alpha},
            {"redComponentKey", red},
            {"greenComponentKey", green},
            {"blueComponentKey", blue}};
}

QJsonObject v2Color(const char* hex, double alpha = 0.5)
{
    return {{"versionKey", 2}, {"alphaComponentKey", alpha}, {"hexColorStringKey", hex}};
}

QJsonObject oldTheme(int version, const QString& name, const QJsonObject& color)
{
    QJsonObject theme{{"identifierKey", "OLD-" + name}, {"nameKey", name},
                      {"fontNameKey", "Menlo-Regular"}, {"fontSizeKey", 13},
                      {"addedColorKey", color},         {"deletedColorKey", color},
                      {"backgroundColorKey", color},    {"textColorKey", color}};
    // Version 0 stands for a file without the key, not for a stored 0.
    if (version)
        theme["versionKey"] = version;
    return theme;
}

class ThemeMigrationTest : public ModelFixture {
protected:
    void write(const QString& fileName, const QJsonObject& object)
    {
        QFile file(QDir(folder.path()).filePath(fileName));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file closes when this function returns, so its bytes are out before migrate() reads
        // the folder.
        file.write(QJsonDocument(object).toJson());
    }
    VLThemePtr theme(const QString& name) const
    {
        return ThemeQueue::loadThemeAndWait(
            QUrl::fromLocalFile(QDir(folder.path()).filePath(name + ".veltotheme")), nullptr);
    }
    // The number of files written; negative when the migration failed.
    int migrate()
    {
        ErrorPtr error;
        ThemeMigrationManager migration(QUrl::fromLocalFile(folder.path()));
        const bool done = migration.migrateThemes(&error);
        EXPECT_FALSE(error);
        // Zero is a good run with nothing to write, so failure needs a number of its own.
        return done ? migration.writtenFileCount() : -1;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(ThemeMigrationTest, oldFormatsBecomeCurrentThemesOnce)
{
    struct Case {
        const char* fileName;
        QJsonObject dictionary;
        const char* name;
        const char* hex;
    };
    // A component is expected to become a byte with its fraction cut: 0.5 * 255 = 127.5 gives 7f,
    // not 80. Hex text is expected back as written, with or without the leading # and in its own
    // letter case.
    const Case cases[] = {
        {"V1.veltotheme", oldTheme(1, "V1", v1Color(1.0, 0.5, 0.0)), "V1", "ff7f00"},
        {"v2 file.json", oldTheme(2, "V2", v1Color(0.0, 0.0, 1.0)), "V2", "0000ff"},
        {"V3.veltotheme", oldTheme(3, "V3", v2Color("#AbCdEf")), "V3", "#AbCdEf"},
        {"no version.txt", oldTheme(0, "Unversioned", v2Color("123456")), "Unversioned", "123456"},
    };
    for (const Case& c : cases)
        write(c.fileName, c.dictionary);
    write("Bad colours.veltotheme", oldTheme(3, "Bad", v2Color("not hex")));
    write("Out of folder.veltotheme", oldTheme(1, "../Escape", v1Color(0, 0, 0)));
    // Six files go in and four count: the bad colour and the name that leads out of the folder are
    // passed over without failing the run.
    ASSERT_EQ(migrate(), 4);
    for (const Case& c : cases) {
        const VLThemePtr converted = theme(c.name);
        ASSERT_TRUE(converted) << c.name;
        EXPECT_EQ(converted->identifier(), QString("OLD-") + c.name);
        EXPECT_EQ(converted->version(), 4);
        EXPECT_EQ(converted->addedColor(), VLColorInfo(3, 0.5, c.hex)) << c.name;
        EXPECT_EQ(converted->addedColor().version(), 3);
        EXPECT_EQ(converted->fontSize(), 13.0f);
    }
    EXPECT_FALSE(theme("Bad"));
    // Joined to the folder, this name would give a file beside the folder instead of in it.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.path()).filePath("../Escape.veltotheme")));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath("v2 file.json"))) << "old files stay";

    // The next start converts nothing again: the converted theme, edited since, keeps its edit.
    const VLThemePtr edited = theme("V2");
    edited->setFontSize(20);
    ASSERT_TRUE(ThemeQueue::writeThemeAndWait(*edited, edited->fileURL(), nullptr));
    EXPECT_EQ(migrate(), 0);
    EXPECT_EQ(theme("V2")->fontSize(), 20.0f);
}

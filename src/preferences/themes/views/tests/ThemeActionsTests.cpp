/*
 * Runs the theme actions of one controller against a temporary folder filled with the built-in
 * themes, and judges them by the files on disk, the theme names stored in the user defaults and
 * the text of the message boxes. File work goes through the shared theme queue and its results
 * arrive on the main queue, so a test calls an action and then settle(), presentedError() or
 * answerOverwrite() before it checks anything. Themes are read back from disk, not asked of the
 * controller. Palette, user defaults and theme queue belong to the process, so one test's state
 * must not reach the next.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "OperationQueue.h"
#include "ThemeQueue.h"
#include "ThemeSerialization.h"
#include "UserDefaults.h"
#include "VLErrorController.h"
#include "VLThemeActionController.h"
#include "VLThemeFileLocations.h"
#include "VLThemeNames.h"
#include "VLThemesInitializer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPalette>
#include <QTemporaryDir>
#include <QTest>

namespace {

class ThemeActionsTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // The light palette comes before any theme work, so a test that leaves it alone finds the
        // active theme's name under VLUserDefaultsLightTheme.
        QApplication::setPalette(palette(false));
        ASSERT_TRUE(VLThemesInitializer(folderURL()).prepareThemesFolder(nullptr));
        controller = VLThemeActionController::makeController(folderURL());
        // The controller is never handed this window; the tests only keep it active while actions
        // run.
        window.resize(300, 200);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override
    {
        // Open boxes are closed while the controller that shows them still exists; only then is it
        // let go, before the base fixture is torn down.
        for (QMessageBox* alert : controller->errorController().alerts())
            alert->reject();
        if (controller->alert())
            controller->alert()->reject();
        controller.reset();
        QApplication::setPalette(palette(false));
        ModelFixture::TearDown();
    }
    static QPalette palette(bool isDark)
    {
        // Only the window's ground and text differ between the two, one light on dark and the
        // other dark on light; every other role keeps its default.
        QPalette palette;
        palette.setColor(QPalette::Window, isDark ? QColor(0x20, 0x20, 0x20) : Qt::white);
        palette.setColor(QPalette::WindowText, isDark ? Qt::white : Qt::black);
        return palette;
    }
    // A closed sheet leaves no window active offscreen.
    void reactivate()
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QUrl folderURL() const { return QUrl::fromLocalFile(folder.path()); }
    QString path(const QString& name) const
    {
        return QDir(folder.path()).filePath(VLThemeFileLocations::themeFileName(name));
    }
    // Reads the file anew on every call, so it shows what is on disk and not what the controller
    // holds. The result is null when no theme can be read there, which the tests use to show that
    // a file is absent.
    VLThemePtr theme(const QString& name) const
    {
        return ThemeQueue::loadThemeAndWait(QUrl::fromLocalFile(path(name)), nullptr);
    }
    static QString stored(const char* key) { return UserDefaults::standardUserDefaults().stringForKey(key); }
    // An import chains four reads, each ending on the main queue.
    void settle()
    {
        // Each round lets the queued file work finish and then delivers its results, which may
        // queue the next read. Six rounds cover the four chained reads with two to spare; a longer
        // chain in an action needs a higher bound here.
        for (int round = 0; round < 6; ++round) {
            ThemeQueue::queue().waitUntilAllOperationsAreFinished();
            drainMainQueue();
        }
    }
    // The text of the one error sheet now shown, and the sheet closed.
    QString presentedError()
    {
        // Waits for the sheet itself, so no settle() is needed before it. If none comes, the
        // expectation fails and the empty text returned makes the caller's comparison fail too.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return !controller->errorController().alerts().isEmpty(); }));
        if (controller->errorController().alerts().isEmpty())
            return {};
        QMessageBox* alert = controller->errorController().alerts().first();
        // Title and message are joined so that one comparison covers both, as in "Theme Exists | A
        // theme named 'Elsewhere' already exists."
        const QString text = alert->text() + " | " + alert->informativeText();
        alert->reject();
        drainMainQueue();
        reactivate();
        return text;
    }
    // Returns whether the question was shown. The button is found by its exact label, so the text
    // passed in must match what the box displays.
    bool answerOverwrite(const QString& button, QString* informativeText = nullptr)
    {
        if (!pumpMainQueueUntil([&] { return controller->alert() && controller->alert()->isVisible(); }))
            return false;
        QMessageBox* alert = controller->alert();
        // Read before the click, which ends the question.
        if (informativeText)
            *informativeText = alert->text() + " | " + alert->informativeText();
        for (QAbstractButton* candidate : alert->buttons())
            if (candidate->text() == button)
                candidate->click();
        // The copying that follows an Overwrite runs in here. If it fails, its error sheet stays
        // open for a presentedError() call after this one.
        settle();
        reactivate();
        return true;
    }

    // Deleted from disk with the fixture, after TearDown() has released the controller that works
    // in it.
    QTemporaryDir folder;
    std::shared_ptr<VLThemeActionController> controller;
    QWidget window;
};

} // namespace

TEST_F(ThemeActionsTest, aNewThemeStartsFromTheAppearancesDefaultAndBecomesItsActiveTheme)
{
    // No colours are passed in: under the light palette the new theme takes the light default's
    // background, #FFFFFF, and its name goes under the light key.
    controller->createThemeWithName("Light One");
    settle();
    ASSERT_TRUE(theme("Light One"));
    EXPECT_EQ(theme("Light One")->backgroundColor().hexValue(), "#FFFFFF");
    EXPECT_EQ(stored(VLUserDefaultsLightTheme), "Light One");

    // The same call under a dark palette starts from the dark default, #1D1E1E, and must leave the
    // name stored for the light appearance as it was.
    QApplication::setPalette(palette(true));
    controller->createThemeWithName("Dark One");
    settle();
    ASSERT_TRUE(theme("Dark One"));
    EXPECT_EQ(theme("Dark One")->backgroundColor().hexValue(), "#1D1E1E");
    EXPECT_EQ(stored(VLUserDefaultsDarkTheme), "Dark One");
    EXPECT_EQ(stored(VLUserDefaultsLightTheme), "Light One");

    // Activating sets the current appearance's key only.
    controller->activateTheme(theme("Monokai"));
    settle();
    EXPECT_EQ(stored(VLUserDefaultsDarkTheme), "Monokai");
    EXPECT_EQ(stored(VLUserDefaultsLightTheme), "Light One");

    // An existing file is never replaced by a new theme; the refusal is shown.
    const QString identifier = theme("Monokai")->identifier();
    controller->createThemeWithName("Monokai");
    EXPECT_TRUE(presentedError().contains("already exists"));
    // A theme written anew would bring an identifier of its own, so an equal one shows that the
    // old file is still there.
    EXPECT_EQ(theme("Monokai")->identifier(), identifier);
    // Joined to the folder's path, this name would lead to a file beside the folder. Both the
    // refusal and the absence of that file are checked.
    controller->createThemeWithName("../Outside");
    EXPECT_TRUE(presentedError().contains("could not be created"));
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("../Outside.veltotheme")));
}

TEST_F(ThemeActionsTest, renamingDeletingAndUpdatingActOnTheThemesOwnFileAndShowTheirFailures)
{
    // A theme read from a file not named after it is still renamed and deleted through that file.
    VLThemePtr mine = VLTheme::makeDefaultLightTheme("Mine");
    ASSERT_TRUE(ThemeQueue::writeThemeAndWait(
        *mine, QUrl::fromLocalFile(QDir(folder.path()).filePath("x.veltotheme")), nullptr));
    // Loaded back so that the object comes from x.veltotheme while its name still says "Mine"; the
    // actions below have to find the file by where it was read, not by its name.
    mine = ThemeQueue::loadThemeAndWait(QUrl::fromLocalFile(QDir(folder.path()).filePath("x.veltotheme")),
                                        nullptr);
    // The object passed in is changed too: after settle() its name is the new one. On disk,
    // x.veltotheme gives way to a file named after the theme.
    controller->renameTheme(mine, "Ours");
    settle();
    EXPECT_EQ(mine->name(), "Ours");
    EXPECT_TRUE(theme("Ours"));
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("x.veltotheme")));
    EXPECT_EQ(stored(VLUserDefaultsLightTheme), "Ours");

    // "Monokai" is taken by a built-in. A failed rename must leave the object's name alone, since
    // the steps below go on using it as "Ours".
    controller->renameTheme(mine, "Monokai");
    EXPECT_TRUE(presentedError().contains("could not be renamed"));
    EXPECT_EQ(mine->name(), "Ours");

    // The setter changes only the object in memory; updateTheme() is what brings the size to the
    // file.
    mine->setFontSize(17);
    controller->updateTheme(mine);
    settle();
    EXPECT_EQ(theme("Ours")->fontSize(), 17.0f);
    // A font that is not installed is refused by name, and the file keeps the font it had.
    mine->setFontName("No Such Font Anywhere");
    controller->updateTheme(mine);
    EXPECT_TRUE(presentedError().contains("No Such Font Anywhere"));
    EXPECT_NE(theme("Ours")->fontName(), "No Such Font Anywhere");

    controller->deleteTheme(mine);
    settle();
    EXPECT_FALSE(theme("Ours"));
    // Deleting leaves the stored name in place. Choosing another theme is the work of
    // VLThemeController, which this fixture does not create.
    EXPECT_EQ(stored(VLUserDefaultsLightTheme), "Ours") << "the controller's fallback decides";
    // A file already gone counts as removed; a folder in its place cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(path("Ours") + "/inside"));
    // The theme still points at its old path, where a folder with a subfolder in it now stands, so
    // removing it as a file has to fail.
    controller->deleteTheme(mine);
    EXPECT_TRUE(presentedError().contains("could not be removed"));
}

TEST_F(ThemeActionsTest, anImportCopiesTheFileUnderItsThemesNameAndRefusesWhatClashes)
{
    QTemporaryDir outside;
    // The file is closed when the lambda returns, so its bytes are on disk before the caller uses
    // the URL.
    const auto writeOutside = [&](const QString& fileName, const QByteArray& bytes) {
        QFile file(outside.filePath(fileName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(outside.filePath(fileName));
    };
    const auto themeText = [](const VLTheme& theme) {
        return ThemeSerialization::jsonStringFromTheme(theme).toUtf8();
    };

    const VLThemePtr fresh = VLTheme::makeDefaultDarkTheme("Fresh");
    // The file is called "downloaded" and its theme "Fresh", so the name of the copy shows which
    // of the two the import goes by.
    const QUrl freshURL = writeOutside("downloaded.veltotheme", themeText(*fresh));
    controller->importThemeAt(freshURL);
    settle();
    ASSERT_TRUE(theme("Fresh"));
    EXPECT_EQ(theme("Fresh")->identifier(), fresh->identifier());
    EXPECT_TRUE(QFile::exists(freshURL.toLocalFile())) << "the user's file stays";
    EXPECT_FALSE(QFile::exists(QDir(folder.path()).filePath("downloaded.veltotheme")));
    // The theme is a dark one, yet its name goes under the light key: the application's palette
    // decides, not the theme's colours.
    EXPECT_EQ(stored(VLUserDefaultsLightTheme), "Fresh");

    // A copy keeps the identifier and gets a free name, so the identifier is the only thing that
    // can clash.
    VLThemePtr sameIdentifier = std::make_shared<VLTheme>(*fresh);
    sameIdentifier->setName("Renamed");
    // The reverse of the one above: a taken name with an identifier of its own, used further down
    // for the overwrite question.
    VLThemePtr sameName = VLTheme::makeDefaultLightTheme("Monokai");
    // A theme of the folder whose file is not named after it still owns its name.
    ASSERT_TRUE(ThemeQueue::writeThemeAndWait(
        *VLTheme::makeDefaultLightTheme("Elsewhere"),
        QUrl::fromLocalFile(QDir(folder.path()).filePath("e.veltotheme")), nullptr));
    // The expected text is a beginning only, because what follows it can be an identifier or a
    // path that differs from run to run.
    struct Case {
        const char* what;
        QUrl url;
        const char* expected;
    };
    // The three source files are written while this table is built. In the second case no
    // Elsewhere.veltotheme exists, only e.veltotheme holding that name, so the import is refused
    // outright instead of asking to overwrite.
    const Case cases[] = {
        {"identifier taken", writeOutside("a.veltotheme", themeText(*sameIdentifier)),
         "Theme Exists | A theme with identifier '"},
        {"name taken", writeOutside("n.veltotheme", themeText(*VLTheme::makeDefaultLightTheme("Elsewhere"))),
         "Theme Exists | A theme named 'Elsewhere' already exists."},
        {"unreadable", writeOutside("b.veltotheme", "{ no theme"),
         "Theme Could Not Be Loaded | The theme file at '"},
    };
    for (const Case& c : cases) {
        controller->importThemeAt(c.url);
        // presentedError() also closes the sheet, so the next case reads its own message and not
        // this one's.
        EXPECT_TRUE(presentedError().startsWith(c.expected)) << c.what;
        EXPECT_TRUE(QFile::exists(c.url.toLocalFile())) << c.what;
    }
    EXPECT_FALSE(theme("Renamed"));

    // The file of that name exists: asked first; Cancel leaves all, Overwrite still refuses another
    // theme of that name whose identifier is taken... here the same-named theme is the one replaced.
    const QUrl monokaiURL = writeOutside("m.veltotheme", themeText(*sameName));
    // Taken before the import, so that an unchanged file after Cancel can be told from the
    // replaced one after Overwrite.
    const QString monokaiIdentifier = theme("Monokai")->identifier();
    controller->importThemeAt(monokaiURL);
    QString question;
    ASSERT_TRUE(answerOverwrite("Cancel", &question));
    EXPECT_TRUE(question.startsWith("Theme Exists | A theme already exists at '")) << question.toStdString();
    EXPECT_EQ(theme("Monokai")->identifier(), monokaiIdentifier);
    controller->importThemeAt(monokaiURL);
    ASSERT_TRUE(answerOverwrite("Overwrite"));
    EXPECT_EQ(theme("Monokai")->identifier(), sameName->identifier());

    // The copy cannot be placed: a folder is where the file would go.
    QDir(folder.path()).mkdir("Blocked.veltotheme");
    // The folder counts as something already there, so the question comes first; only after
    // Overwrite does the copy fail and the error show.
    controller->importThemeAt(
        writeOutside("blocked.veltotheme", themeText(*VLTheme::makeDefaultLightTheme("Blocked"))));
    ASSERT_TRUE(answerOverwrite("Overwrite"));
    EXPECT_TRUE(presentedError().startsWith("Theme Could Not Be Imported | The theme file at '"));

    // The copy is read back before it counts: one spoilt in between is said, and nothing is made
    // active. The queue runs one step at a time so that the copy can be spoilt before its read.
    OperationQueue& queue = ThemeQueue::queue();
    // The appearance of this file marks the moment when the copy is done and its read is still to
    // come.
    const QString copied = path("Spoilt");
    const QUrl spoiltURL = writeOutside("s.veltotheme", themeText(*VLTheme::makeDefaultLightTheme("Spoilt")));
    // While suspended, the queue takes operations without starting them, so the import waits at
    // its first step.
    queue.setSuspended(true);
    controller->importThemeAt(spoiltURL);
    drainMainQueue();
    // Each pass runs what is queued and suspends the queue again before the main queue delivers
    // the results, so the next operation is queued but held. Draining before suspending could let
    // the copy be read before it is spoilt. Six passes at most: an import that never copies ends
    // at the assertion below instead of looping on.
    for (int step = 0; step < 6 && !QFile::exists(copied); ++step) {
        queue.setSuspended(false);
        queue.waitUntilAllOperationsAreFinished();
        queue.setSuspended(true);
        drainMainQueue();
    }
    ASSERT_TRUE(QFile::exists(copied));
    QFile spoilt(copied);
    ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
    spoilt.write("{ no theme");
    // Closed before the queue runs again, so that the waiting read finds the damaged text.
    spoilt.close();
    const QString lightBefore = stored(VLUserDefaultsLightTheme);
    queue.setSuspended(false);
    // "The imported theme file" names the copy in the folder; an unreadable source, as in the
    // table above, is reported as "The theme file".
    EXPECT_TRUE(presentedError().startsWith("Theme Could Not Be Loaded | The imported theme file at '"));
    EXPECT_EQ(stored(VLUserDefaultsLightTheme), lightBefore);
    EXPECT_TRUE(QFile::exists(spoiltURL.toLocalFile()));

    // Letter case counts in the extension: nothing happens.
    controller->importThemeAt(writeOutside("c.VELTOTHEME", themeText(*VLTheme::makeTwilightTheme())));
    settle();
    EXPECT_TRUE(controller->errorController().alerts().isEmpty());
    // The box of an earlier question may still be set, so a box that is not visible passes as
    // well.
    EXPECT_FALSE(controller->alert() && controller->alert()->isVisible());
}

TEST_F(ThemeActionsTest, anExportCopiesTheFileAndAsksBeforeReplacingOne)
{
    QTemporaryDir destination;
    const VLThemePtr twilight = theme("Twilight");
    // The destination is a folder; the name of the file in it comes from the theme. With nothing
    // there yet, no question is asked.
    controller->exportThemeWithTheme(twilight, QUrl::fromLocalFile(destination.path()));
    settle();
    const QString exported = QDir(destination.path()).filePath("Twilight.veltotheme");
    ASSERT_TRUE(QFile::exists(exported));
    {
        QFile file(exported);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Text that is no theme lets the two answers be told apart: Cancel leaves "old" to be
        // read, Overwrite leaves a file that loads as Twilight.
        file.write("old");
    }
    controller->exportThemeWithTheme(twilight, QUrl::fromLocalFile(destination.path()));
    QString question;
    ASSERT_TRUE(answerOverwrite("Cancel", &question));
    EXPECT_TRUE(question.startsWith("Theme Exists at Destination | A theme already exists at '"));
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "old");
    // Closed so that the next export does not replace a file the test still holds open.
    file.close();
    controller->exportThemeWithTheme(twilight, QUrl::fromLocalFile(destination.path()));
    ASSERT_TRUE(answerOverwrite("Overwrite"));
    EXPECT_EQ(ThemeQueue::loadThemeAndWait(QUrl::fromLocalFile(exported), nullptr)->identifier(),
              twilight->identifier());

    // A folder in the file's place: the failure is shown.
    QDir(destination.path()).mkdir("Monokai.veltotheme");
    // As with the import, a folder counts as existing: the question is asked first, and the
    // failure follows the answer.
    controller->exportThemeWithTheme(theme("Monokai"), QUrl::fromLocalFile(destination.path()));
    ASSERT_TRUE(answerOverwrite("Overwrite"));
    EXPECT_TRUE(presentedError().contains("could not be copied"));
}

// A theme file of an older format, as earlier versions wrote them, imports as the start converts
// one found in the themes folder: under its theme's name, in the current format; the file stays.
TEST_F(ThemeActionsTest, anOlderThemeFileImportsConvertedUnderItsThemesName)
{
    QTemporaryDir outside;
    // The two formats differ in their colours: version 1 holds components from 0 to 1, version 3
    // hex digits. In the first case red 1, green 0.5 and blue 0 become ff7f00, as 0.5 × 255 =
    // 127.5 is cut to 127, which is 7f.
    const struct {
        const char* name;
        QByteArray text;
        const char* addedHex;
    } cases[] = {
        {"Old One",
         R"({"versionKey": 1, "identifierKey": "ID-ONE", "nameKey": "Old One", "fontNameKey": "Monospace",
             "fontSizeKey": 12,
             "addedColorKey": {"alphaComponentKey": 1, "redComponentKey": 1, "greenComponentKey": 0.5,
                               "blueComponentKey": 0},
             "deletedColorKey": {"alphaComponentKey": 1, "redComponentKey": 1, "greenComponentKey": 0,
                                 "blueComponentKey": 0},
             "backgroundColorKey": {"alphaComponentKey": 1, "redComponentKey": 1, "greenComponentKey": 1,
                                    "blueComponentKey": 1},
             "textColorKey": {"alphaComponentKey": 1, "redComponentKey": 0, "greenComponentKey": 0,
                              "blueComponentKey": 0}})",
         "ff7f00"},
        {"Old Three",
         R"({"versionKey": 3, "identifierKey": "ID-THREE", "nameKey": "Old Three", "fontNameKey": "Monospace",
             "fontSizeKey": 12,
             "addedColorKey": {"versionKey": 2, "alphaComponentKey": 1, "hexColorStringKey": "00ff00"},
             "deletedColorKey": {"versionKey": 2, "alphaComponentKey": 1, "hexColorStringKey": "ff0000"},
             "backgroundColorKey": {"versionKey": 2, "alphaComponentKey": 1, "hexColorStringKey": "ffffff"},
             "textColorKey": {"versionKey": 2, "alphaComponentKey": 1, "hexColorStringKey": "000000"}})",
         "00ff00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Lower case makes the file "old one.veltotheme" while its theme is "Old One", so finding
        // the result under the theme's name shows that the name inside the file was used.
        const QString source = outside.filePath(QStringLiteral("%1.veltotheme").arg(c.name).toLower());
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.text);
        file.close();
        controller->importThemeAt(QUrl::fromLocalFile(source));
        settle();
        EXPECT_TRUE(controller->errorController().alerts().isEmpty());
        const VLThemePtr imported = theme(c.name);
        ASSERT_TRUE(imported);
        EXPECT_EQ(imported->version(), 4);
        // Converted colours keep bare digits, without the "#" that the built-in themes' values
        // have.
        EXPECT_EQ(imported->addedColor().hexValue(), c.addedHex);
        // Each case has its own name, so a name left by the case before cannot pass.
        EXPECT_EQ(stored(VLUserDefaultsLightTheme), c.name);
        QFile kept(source);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), c.text) << "the user's file stays as it was";
    }
}

/*
 * Checks how a stored theme name, the palette and a themes folder together decide the colours of
 * the process-wide view styles and of the diff cells painted with them, and how
 * VLThemesInitializer fills, repairs and converts that folder. The theme controller loads the
 * folder on the theme queue, picks the theme stored for the current appearance, lays it over the
 * styles and posts a change. Stored names are therefore set before start(), or followed by a post
 * that makes the controller load again. Recorded notifications are counted to show that one cause
 * leads to one reload or repaint and no more.
 */
#include "DiffChunkFixture.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "OperationQueue.h"
#include "PaintedTextRecorder.h"
#include "ThemeQueue.h"
#include "UserDefaults.h"
#include "VLBlameViewStyles.h"
#include "VLBlobTextViewStyles.h"
#include "VLColorAdditions.h"
#include "VLDiffChunkContentCellView.h"
#include "VLDiffChunkHeaderCellView.h"
#include "VLDiffHeaderCellView.h"
#include "VLDiffViewStyles.h"
#include "VLFileDiffItemController.h"
#include "VLFileDiffViewController.h"
#include "VLGitFileRevision.h"
#include "VLRepositoryViewStyles.h"
#include "VLThemeController.h"
#include "VLThemeFileLocations.h"
#include "VLThemeNames.h"
#include "VLThemesInitializer.h"
#include "VLViewStyles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPalette>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both pairs of roles are set, Window with Base and WindowText with Text, so plain widgets and
// item views agree on whether the appearance is light or dark.
QPalette paletteWith(QColor window, QColor text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    return palette;
}

class ThemeControllerTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        QApplication::setPalette(paletteWith(Qt::white, Qt::black));
        folderURL = QUrl::fromLocalFile(folder.path());
        ErrorPtr error;
        ASSERT_TRUE(VLThemesInitializer(folderURL).prepareThemesFolder(&error));
        // Recording starts once the folder is prepared, so posts made by that preparation are not
        // in a test's counts.
        notifications.record(VLThemesDidChangeNotification);
        notifications.record(VLViewStylesDidChangeNotification);
    }
    void TearDown() override
    {
        // The controller goes first, so that it no longer acts on the styles while they are put
        // back.
        controller.reset();
        // The styles live for the process: the theme the controller set over them goes with it.
        VLViewStyles::setLoadHandler<VLBlameViewStyles>([](VLBlameViewStyles&) {});
        VLViewStyles::setLoadHandler<VLBlobTextViewStyles>([](VLBlobTextViewStyles&) {});
        VLViewStyles::setLoadHandler<VLDiffViewStyles>([](VLDiffViewStyles&) {});
        // The reload must follow the empty handlers: it rebuilds the styles through whatever
        // handlers are set, and without it the last theme's colours would stay for the next test.
        VLViewStyles::reloadViewStyles();
        QApplication::setPalette(paletteWith(Qt::white, Qt::black));
        ModelFixture::TearDown();
    }
    // Kept out of SetUp() so that a test can first store the names, or paint a cell without any
    // theme.
    void start()
    {
        controller = VLThemeController::makeController(folderURL);
        settle();
    }
    // Loads run on the theme queue and end on the main queue; a fallback starts one more.
    void settle()
    {
        // One round for the load, one for the reload after a fallback, and one to spare.
        for (int round = 0; round < 3; ++round) {
            ThemeQueue::queue().waitUntilAllOperationsAreFinished();
            drainMainQueue();
        }
    }
    // The tests' probe for which theme is laid over the styles: #fdf6e3 for Solarized (Light),
    // #1d1e1e for Monokai, #ffffff for Default.
    static QColor diffBackground() { return VLViewStyles::repository().diff().backgroundColor; }
    // Counts since the last notifications.clear(); the cast lets it be compared with plain int
    // literals.
    int posts(const char* name) const { return int(notifications.named(name).size()); }
    // Only stores the name. The tests follow it with start() or postThemesDidChange() to have it
    // applied.
    static void setDefault(const char* key, const QString& name)
    {
        UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(key), name);
    }

    QTemporaryDir folder;
    QUrl folderURL;
    std::shared_ptr<VLThemeController> controller;
};

} // namespace

TEST_F(ThemeControllerTest, theActiveThemeFollowsTheAppearanceAndAPaletteChangeKeepsIt)
{
    setDefault(VLUserDefaultsLightTheme, "Solarized (Light)");
    setDefault(VLUserDefaultsDarkTheme, "Monokai");
    start();
    // The six built-ins that SetUp() wrote into the folder.
    EXPECT_EQ(controller->themes().size(), 6);
    ASSERT_TRUE(controller->activeTheme());
    EXPECT_EQ(controller->activeTheme()->name(), "Solarized (Light)");
    EXPECT_EQ(diffBackground().name(), "#fdf6e3");
    // Loading the themes and laying the active one over the styles must reach the views as a
    // single change.
    EXPECT_EQ(posts(VLViewStylesDidChangeNotification), 1);

    // A dark palette reloads the styles; Monokai goes over them before the one post.
    notifications.clear();
    QApplication::setPalette(paletteWith(QColor(0x20, 0x20, 0x20), Qt::white));
    // Draining the main queue is enough here: the themes are already in memory, so no file is
    // read, as the zero theme posts below confirm.
    drainMainQueue();
    EXPECT_EQ(controller->activeTheme()->name(), "Monokai");
    EXPECT_EQ(diffBackground().name(), "#1d1e1e");
    EXPECT_EQ(posts(VLViewStylesDidChangeNotification), 1);
    EXPECT_EQ(posts(VLThemesDidChangeNotification), 0);
}

TEST_F(ThemeControllerTest, aMissingActiveThemeFallsBackOnTheDefaultOnceAndOnTheBuiltInWhenThatIsGoneToo)
{
    setDefault(VLUserDefaultsLightTheme, "Monokai");
    start();
    // The controller has loaded Monokai already and learns of the missing file only through the
    // post below.
    ASSERT_TRUE(QFile::remove(QDir(folder.path()).filePath("Monokai.veltotheme")));
    notifications.clear();
    ThemeQueue::postThemesDidChange();
    // The test's post starts a reload that finds no Monokai; the fallback stores "Default" and
    // posts again; the second reload finds it and lays it over the styles. That makes two theme
    // posts but one style post, so the styles do not change while the theme is missing.
    settle();
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(VLUserDefaultsLightTheme), "Default");
    EXPECT_EQ(posts(VLThemesDidChangeNotification), 2) << "the test's post and the fallback's";
    EXPECT_EQ(posts(VLViewStylesDidChangeNotification), 1) << "the default, once its reload found it";
    EXPECT_EQ(diffBackground().name(), "#ffffff");

    // Neither the theme nor Default: the built-in default is shown, nothing stored or posted.
    setDefault(VLUserDefaultsLightTheme, "Monokai");
    // With Monokai removed above, three of the six files are left, and neither the stored theme
    // nor the fallback is among them.
    for (const char* name : {"Default", "Twilight"})
        ASSERT_TRUE(QFile::remove(QDir(folder.path()).filePath(QString::fromLatin1(name) + ".veltotheme")));
    setDefault(VLUserDefaultsLightTheme, "Twilight");
    ThemeQueue::postThemesDidChange();
    settle();
    // Cleared after the reload has settled, so the counts below belong to applyActiveTheme()
    // alone.
    notifications.clear();
    controller->applyActiveTheme();
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(VLUserDefaultsLightTheme), "Twilight");
    EXPECT_EQ(posts(VLThemesDidChangeNotification), 0);
    EXPECT_EQ(posts(VLViewStylesDidChangeNotification), 1);
    // No file of that name is left, so this is the theme built in code. The stored "Twilight"
    // stays, and would count again if its file came back.
    EXPECT_EQ(controller->appliedTheme()->name(), "Default");
    EXPECT_EQ(diffBackground().name(), "#ffffff");
}

TEST_F(ThemeControllerTest, anOpenDiffRepaintsInTheActiveThemesColours)
{
    VLDiffChunkContentCellView cell;
    cell.setDiffChunk(diffChunkWithLines({"+added line", " kept line"}));
    cell.resize(400, 80);
    cell.show();
    cell.reloadView();
    // Paints the cell afresh on each call, over white so that a translucent line colour has a
    // known ground. The point lies in the first line, the added one, near the right edge and clear
    // of its short text.
    const auto addedPixel = [&] {
        QImage image(cell.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        cell.render(&image);
        return image.pixelColor(cell.width() - 10, 8);
    };
    // Taken before any controller exists, as the colour of the plain styles.
    const QColor withoutTheme = addedPixel();
    setDefault(VLUserDefaultsLightTheme, "Monokai");
    start();
    // The cell has not been told of the theme: it must pick up the new colour from the shared
    // styles when it paints.
    const QColor monokai = addedPixel();
    EXPECT_NE(monokai, withoutTheme);
    // #899C24 at 0.25 over white.
    EXPECT_NEAR(monokai.red(), 225, 3);
    // Each channel is a quarter of the theme's and three quarters of white. Green 0x9C is 156: 156
    // × 0.25 + 255 × 0.75 = 39 + 191.25, about 230. Red comes to about 225 and blue to about 200;
    // the 3 allows for rounding.
    EXPECT_NEAR(monokai.green(), 230, 3);
    EXPECT_NEAR(monokai.blue(), 200, 3);
    setDefault(VLUserDefaultsLightTheme, "Twilight");
    ThemeQueue::postThemesDidChange();
    // For the colour below, green 0xAF is 175: 175 × 0.3 + 255 × 0.7 = 52.5 + 178.5 = 231.
    settle();
    // #81AF34 at 0.3 over white.
    EXPECT_NEAR(addedPixel().green(), int(0xAF * 0.3 + 255 * 0.7), 3);
}

// A dark theme under a light palette: the file header's name reads light on the theme's dark ground.
TEST_F(ThemeControllerTest, aDiffsFileHeaderTakesTheThemesTextColour)
{
    setDefault(VLUserDefaultsLightTheme, "Monokai");
    start();
    // A plain widget is enough for a parent: applyColorsToView() puts the theme's colours into its
    // palette, where the ground is read below.
    QWidget table;
    VLViewStyles::repository().diff().applyColorsToView(table);
    // Owned by its parent, so it is deleted with the table at the end of the test.
    auto* header = new VLDiffHeaderCellView(&table);
    const QColor text = header->findChild<QLabel*>()->palette().color(QPalette::WindowText);
    const QColor ground = table.palette().color(QPalette::Base);
    EXPECT_EQ(ground, diffBackground());
    // Both sides are checked because either alone could pass with unreadable text, such as dark on
    // dark.
    EXPECT_TRUE(VLIsDarkColor(ground));
    EXPECT_FALSE(VLIsDarkColor(text)) << text.name().toStdString();
}

// Read from the pixels of a real diff: a dark theme under a light palette draws the file header's
// text light on the theme's dark ground, as the lines below it, and the chunk header's on a dark band
// of its own, a shade off that ground.
TEST_F(ThemeControllerTest, aDarkThemesDiffHeaderIsPaintedLightOnDarkUnderALightPalette)
{
    // Two commits, so that HEAD has a parent to be compared with. One of two lines changes, which
    // gives a single chunk covering two lines on each side: "@@ -1,2 +1,2 @@".
    folders.makeRepository("repo", false);
    folders.writeFile("repo/src/mod-1.c", "int a;\nint b;\n");
    folders.commitAll("repo", "root");
    folders.writeFile("repo/src/mod-1.c", "int a;\nint c;\n");
    folders.commitAll("repo", "edit");
    setDefault(VLUserDefaultsLightTheme, "Monokai");
    start();
    // This local hides the fixture's member of the same name. The theme controller lives on in the
    // member, and its colours are what the view is painted with.
    VLFileDiffViewController controller;
    controller.setRepository(makeRecord("repo"));
    controller.setFileRevision(VLGitFileRevision("HEAD", "src/mod-1.c"));
    QWidget* view = controller.view();
    view->resize(600, 300);
    view->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    controller.update();
    QTableWidget* table = controller.tableView();
    // Looked up anew on each call, since the rows are filled while the diff loads; null until the
    // row is there.
    const auto chunkHeader = [&]() -> VLDiffChunkHeaderCellView* {
        for (int row = 0; row < table->rowCount(); ++row)
            if (auto* found = qobject_cast<VLDiffChunkHeaderCellView*>(table->cellWidget(row, 0)))
                return found;
        return nullptr;
    };
    // The item controller may not exist yet, so it is tested before it is asked whether it is
    // loading. The row types are checked as well, because an idle controller does not yet mean
    // that the table holds both headers.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return controller.fileDiffItemController() && !controller.fileDiffItemController()->isLoading() &&
               table->rowCount() > 0 && qobject_cast<VLDiffHeaderCellView*>(table->cellWidget(0, 0)) &&
               chunkHeader();
    }));
    auto* header = qobject_cast<VLDiffHeaderCellView*>(table->cellWidget(0, 0));
    EXPECT_TRUE(header->summaryText().startsWith("src/mod-1.c\n1 chunk"));
    EXPECT_TRUE(chunkHeader()->headerText().startsWith("@@ -1,2 +1,2 @@")) << chunkHeader()->headerText().toStdString();
    // The file's name and summary, not the coloured figures beside them; read once laid out.
    const QLabel* label = header->findChild<QLabel*>();
    const QLabel* chunkLabel = chunkHeader()->findChild<QLabel*>();
    ASSERT_TRUE(label && chunkLabel);
    // Cells can exist before they are laid out. A label without its real size would give an area
    // too small to hold any text.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return label->isVisible() && label->width() > 20 && label->height() > 5 && chunkLabel->isVisible() &&
               chunkLabel->width() > 20 && chunkLabel->height() > 5;
    }));
    drainMainQueue();
    // Read as drawn unselected: a current row is painted on the selection's colour.
    table->clearSelection();
    table->setCurrentItem(nullptr);
    table->clearFocus();
    const QImage shown = table->viewport()->grab().toImage();
    // Label positions are in logical pixels and the image in device pixels. At a ratio of 2, the
    // label's point (10, 5) is image pixel (20, 10).
    const qreal ratio = shown.devicePixelRatio();
    // The ground is the colour most of a label has; its text the pixels farthest from it.
    const auto lightness = [](QRgb pixel) { return QColor(pixel).lightness(); };
    // Counts every colour in the label's area, then returns the most frequent one and the
    // lightness of the lightest. It suits light text on a dark ground; for dark text the lightest
    // pixel would be the ground itself.
    const auto groundAndLightest = [&](const QLabel* shownLabel) {
        // mapTo() needs the viewport to be an ancestor of the label, as it is for the table's cell
        // widgets.
        const QRect area(shownLabel->mapTo(table->viewport(), QPoint(0, 0)), shownLabel->size());
        QHash<QRgb, int> counts;
        for (int y = area.top(); y < area.bottom(); ++y)
            for (int x = area.left(); x < area.right(); ++x)
                ++counts[shown.pixel(int(x * ratio), int(y * ratio))];
        // A colour that was not counted has the value 0, so the first entry replaces this start
        // value.
        QRgb ground = 0;
        for (auto entry = counts.cbegin(); entry != counts.cend(); ++entry)
            if (entry.value() > counts.value(ground))
                ground = entry.key();
        int lightest = 0;
        for (auto entry = counts.cbegin(); entry != counts.cend(); ++entry)
            lightest = qMax(lightest, lightness(entry.key()));
        return std::pair{ground, lightest};
    };
    const auto [ground, lightest] = groundAndLightest(label);
    EXPECT_EQ(QColor(ground).name(), diffBackground().name());
    EXPECT_TRUE(VLIsDarkColor(QColor(ground)));
    // Lightness runs from 0 to 255. Monokai's ground #1d1e1e has about 29, so the lightest text
    // pixel must lie above about 149.
    EXPECT_GT(lightest - lightness(ground), 120) << "the header's text is drawn near its ground's colour";
    // The band has no fixed colour to compare with: it only has to be dark and differ from the
    // ground above.
    const auto [band, lightestInBand] = groundAndLightest(chunkLabel);
    EXPECT_TRUE(VLIsDarkColor(QColor(band))) << QColor(band).name().toStdString();
    EXPECT_NE(QColor(band).name(), QColor(ground).name()) << "the band stands apart from the lines' ground";
    EXPECT_GT(lightestInBand - lightness(band), 80) << "the chunk header's text is drawn near its band's colour";
}

TEST_F(ThemeControllerTest, theFirstStartWritesSixBuiltInsAndAnUnchangedStartWritesAndPostsNothing)
{
    QTemporaryDir home;
    // Neither "Velto" nor "Themes" exists yet, so the preparation has to create both levels.
    const QUrl fresh = QUrl::fromLocalFile(home.filePath("Velto/Themes"));
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // SetUp() has already prepared another folder with the same user defaults; without the names
    // removed this would not be a first start.
    defaults.removeObject(VLUserDefaultsLightTheme);
    defaults.removeObject(VLUserDefaultsDarkTheme);
    notifications.clear();
    ASSERT_TRUE(VLThemesInitializer(fresh).prepareThemesFolder(nullptr));
    // Hides the fixture's folder: from here on the name means the fresh one.
    QDir folder(fresh.toLocalFile());
    EXPECT_EQ(
        folder.entryList(QDir::Files, QDir::Name),
        QStringList({"Default (Dark).veltotheme", "Default.veltotheme", "Monokai.veltotheme",
                     "Solarized (Dark).veltotheme", "Solarized (Light).veltotheme", "Twilight.veltotheme"}));
    EXPECT_EQ(posts(VLThemesDidChangeNotification), 1) << "one reload for all that was written";
    EXPECT_EQ(defaults.stringForKey(VLUserDefaultsLightTheme), "Default");
    EXPECT_EQ(defaults.stringForKey(VLUserDefaultsDarkTheme), "Default (Dark)");

    // An unchanged time after the second start shows that the file was not written again, even
    // with equal content.
    const QDateTime written = QFileInfo(folder.filePath("Monokai.veltotheme")).lastModified();
    // Stands for a user's edit. The replacement depends on the exact spacing of the written file;
    // if the text were not found, the size would stay 11 and the check for 14 below would fail.
    // The lambda's file is closed before the same path is opened for writing.
    const QByteArray edited = [&] {
        QFile file(folder.filePath("Twilight.veltotheme"));
        file.open(QIODevice::ReadOnly);
        return file.readAll().replace("\"fontSize\": 11", "\"fontSize\": 14");
    }();
    {
        QFile file(folder.filePath("Twilight.veltotheme"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(edited);
    }
    notifications.clear();
    ASSERT_TRUE(VLThemesInitializer(fresh).prepareThemesFolder(nullptr));
    EXPECT_EQ(posts(VLThemesDidChangeNotification), 0);
    EXPECT_EQ(QFileInfo(folder.filePath("Monokai.veltotheme")).lastModified(), written);
    EXPECT_EQ(
        ThemeQueue::loadThemeAndWait(QUrl::fromLocalFile(folder.filePath("Twilight.veltotheme")), nullptr)
            ->fontSize(),
        14.0f);

    // A deleted built-in comes back; a damaged one is kept aside and written anew; a default
    // naming no theme goes back to the appearance's default.
    const QString monokaiIdentifier =
        ThemeQueue::loadThemeAndWait(QUrl::fromLocalFile(folder.filePath("Monokai.veltotheme")), nullptr)
            ->identifier();
    ASSERT_TRUE(folder.remove("Monokai.veltotheme"));
    {
        QFile file(folder.filePath("Default (Dark).veltotheme"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Opening for writing has emptied the file, so this is all it holds and it cannot be
        // parsed.
        file.write("{ damaged");
    }
    defaults.setValue(VLUserDefaultsLightTheme, "Gone");
    notifications.clear();
    ASSERT_TRUE(VLThemesInitializer(fresh).prepareThemesFolder(nullptr));
    // Three repairs, to Monokai, Default (Dark) and the stored light name, still lead to one
    // reload.
    EXPECT_EQ(posts(VLThemesDidChangeNotification), 1);
    const VLThemePtr monokai =
        ThemeQueue::loadThemeAndWait(QUrl::fromLocalFile(folder.filePath("Monokai.veltotheme")), nullptr);
    ASSERT_TRUE(monokai);
    // The built-in is made anew and not restored, so its identifier differs from the deleted
    // one's.
    EXPECT_NE(monokai->identifier(), monokaiIdentifier);
    // The suffix follows the whole file name, so the file set aside no longer ends in a theme's
    // extension.
    EXPECT_TRUE(folder.exists("Default (Dark).veltotheme.unreadable"));
    EXPECT_TRUE(ThemeQueue::loadThemeAndWait(
        QUrl::fromLocalFile(folder.filePath("Default (Dark).veltotheme")), nullptr));
    EXPECT_EQ(defaults.stringForKey(VLUserDefaultsLightTheme), "Default");

    // A regular file where the folder belongs gives way to the folder.
    QTemporaryDir other;
    // Opening and closing creates an empty regular file at the very path the folder needs.
    QFile blocker(other.filePath("Themes"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(
        VLThemesInitializer(QUrl::fromLocalFile(other.filePath("Themes"))).prepareThemesFolder(nullptr));
    EXPECT_EQ(QDir(other.filePath("Themes")).entryList(QDir::Files).size(), 6);
}

TEST_F(ThemeControllerTest, anOldDefaultIsConvertedNotWrittenOver)
{
    QTemporaryDir home;
    // The folder and its Default exist before the preparation, which must tell an old file from a
    // missing or damaged one.
    QDir().mkpath(home.filePath("Themes"));
    QFile file(home.filePath("Themes/Default.veltotheme"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"versionKey": 3, "identifierKey": "OLD", "nameKey": "Default", "fontNameKey": "Menlo",
                   "fontSizeKey": 12,
                   "addedColorKey": {"alphaComponentKey": 0.2, "hexColorStringKey": "00ff00"},
                   "deletedColorKey": {"alphaComponentKey": 0.2, "hexColorStringKey": "ff0000"},
                   "backgroundColorKey": {"alphaComponentKey": 1, "hexColorStringKey": "eeeeee"},
                   "textColorKey": {"alphaComponentKey": 1, "hexColorStringKey": "111111"}})");
    file.close();
    ASSERT_TRUE(
        VLThemesInitializer(QUrl::fromLocalFile(home.filePath("Themes"))).prepareThemesFolder(nullptr));
    const VLThemePtr theme = ThemeQueue::loadThemeAndWait(
        QUrl::fromLocalFile(home.filePath("Themes/Default.veltotheme")), nullptr);
    ASSERT_TRUE(theme);
    // A built-in written over the file would have its own identifier and a white ground; "OLD" and
    // eeeeee can only come from the old text.
    EXPECT_EQ(theme->identifier(), "OLD");
    EXPECT_EQ(theme->backgroundColor().hexValue(), "eeeeee");
}

// Diff lines in the default theme read as text, not as the pale grey of something disabled or
// deleted; a default theme's file of the half-strength days is brought up to the full colour,
// while a colour the user chose and the rest of the file stay.
TEST_F(ThemeControllerTest, theDefaultThemesContentTextIsNotPaleAndAnOldHalfStrengthFileIsStrengthened)
{
    const QString lightPath = QDir(folder.path()).filePath("Default.veltotheme");
    const QString darkPath = QDir(folder.path()).filePath("Default (Dark).veltotheme");
    // Goes through the parsed object so that every other key survives. The font size is changed
    // too, as a mark that the rest of the file was kept. A failed assertion in here ends only the
    // lambda, not the test.
    const auto rewrite = [](const QString& path, const char* hex, double alpha) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonObject theme = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        theme["textColor"] = QJsonObject{{"alpha", alpha}, {"hexValue", hex}, {"version", 3}};
        theme["fontSize"] = 14;
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(theme).toJson());
    };
    const auto load = [](const QString& path) {
        return ThemeQueue::loadThemeAndWait(QUrl::fromLocalFile(path), nullptr);
    };
    const QString identifier = load(lightPath)->identifier();
    // Black at 0.5 is the old default's own colour and must be strengthened. The dark file gets
    // the same alpha with another hex value, which marks it as the user's choice and must stay.
    rewrite(lightPath, "#000000", 0.5);
    rewrite(darkPath, "#336699", 0.5);
    ASSERT_TRUE(VLThemesInitializer(folderURL).prepareThemesFolder(nullptr));
    const VLThemePtr light = load(lightPath);
    ASSERT_TRUE(light);
    EXPECT_EQ(light->textColor().hexValue(), "#000000");
    EXPECT_GE(light->textColor().alpha(), 0.85);
    EXPECT_EQ(light->fontSize(), 14.0f);
    // Size and identifier show that the file was amended in place, not replaced by a new built-in.
    EXPECT_EQ(light->identifier(), identifier);
    EXPECT_EQ(load(darkPath)->textColor(), VLColorInfo(3, 0.5, "#336699")) << "the user's own colour";

    setDefault(VLUserDefaultsLightTheme, "Default");
    start();
    VLDiffChunkContentCellView cell;
    cell.setDiffChunk(diffChunkWithLines({"+added line", " kept line"}));
    cell.resize(400, 80);
    cell.reloadView();
    // Records each text drawn and its colour instead of making an image, so the text colour is
    // checked without antialiasing.
    PaintedTextRecorder painted(cell.size());
    cell.render(&painted);
    for (const char* line : {"added line", "kept line"}) {
        // Texts and colours are parallel lists, so the place of a line's text is also that of its
        // colour. The line is looked up without its leading "+" or space.
        const qsizetype at = painted.texts().indexOf(QString::fromLatin1(line));
        ASSERT_GE(at, 0) << line;
        const QColor color = painted.textColors().at(at);
        // The old half-strength 0.5 would fail the first check; the second keeps the text near
        // black, since an opaque grey would pass on alpha alone.
        EXPECT_GE(color.alphaF(), 0.85) << line << " " << color.name(QColor::HexArgb).toStdString();
        EXPECT_LT(color.lightnessF(), 0.2) << line << " " << color.name(QColor::HexArgb).toStdString();
    }
}

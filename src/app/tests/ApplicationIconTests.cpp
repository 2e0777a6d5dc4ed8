#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLApplication.h"
#include "VLKeptImageIconEngine.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Velto sets its icon on the application, as VLApplication does; every window shows it.
class ApplicationIconTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_themeSearchPaths = QIcon::themeSearchPaths();
        m_themeName = QIcon::themeName();
    }
    void TearDown() override
    {
        // A test may have rewritten the kept pixels: the next one draws from the shipped drawing.
        QDir(keptFolder()).removeRecursively();
        VLKeptImageIconEngine::forgetImagesOfThisRun();
        manager().closeAllWindows();
        manager().removeAllWindowControllers();
        drainMainQueue();
        QApplication::setWindowIcon(QIcon());
        QIcon::setThemeSearchPaths(m_themeSearchPaths);
        QIcon::setThemeName(m_themeName);
        ModelFixture::TearDown();
    }
    static VLMainWindowControllerManager& manager() { return VLMainWindowControllerManager::sharedManager(); }
    static QString keptFolder()
    {
        return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/ShippedImages");
    }

    // The icon a new main window shows, once the application's is set.
    static QIcon mainWindowIcon()
    {
        QApplication::setWindowIcon(VLApplication::applicationIcon());
        return manager().createWindowController()->mainWindow()->windowIcon();
    }

    QStringList m_themeSearchPaths;
    QString m_themeName;
};

// An icon theme in the folder, the desktop's from now on, whose Velto icon is a red square.
void useThemeWithRedVeltoIcon(const QTemporaryDir& themes, const QString& name)
{
    QDir(themes.path()).mkpath(name + QStringLiteral("/scalable/apps"));
    const auto write = [&](const QString& path, const QByteArray& contents) {
        QFile file(themes.filePath(name + path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    };
    write(QStringLiteral("/index.theme"), "[Icon Theme]\nName=" + name.toUtf8() +
                                              "\nDirectories=scalable/apps\n\n"
                                              "[scalable/apps]\nSize=64\nMinSize=8\nMaxSize=512\nType=Scalable\n");
    write(QStringLiteral("/scalable/apps/velto.svg"),
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
          "<rect width=\"16\" height=\"16\" fill=\"#ff0000\"/></svg>");
    QIcon::setThemeSearchPaths({themes.path()});
    QIcon::setThemeName(name);
}

QImage rendered(const QIcon& icon, int size)
{
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST_F(ApplicationIconTest, aMainWindowShowsTheBuiltInDrawingWhenNoThemeHasOne)
{
    QIcon::setThemeSearchPaths({});
    const QIcon icon = mainWindowIcon();
    ASSERT_FALSE(icon.isNull()) << "the main window has no icon";
    const QIcon drawing(QStringLiteral(":/images/velto.svg"));
    ASSERT_FALSE(drawing.isNull()) << "the application icon is not built in";
    for (const int size : {16, 32, 256}) {
        SCOPED_TRACE(size);
        const QImage image = rendered(icon, size);
        EXPECT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image, rendered(drawing, size));
    }
}

// A start draws the built-in icon from the pixels an earlier one kept, as every shipped image.
TEST_F(ApplicationIconTest, theBuiltInDrawingIsReadBackByTheNextStart)
{
    QIcon::setThemeSearchPaths({});
    QDir(keptFolder()).removeRecursively();
    VLKeptImageIconEngine::forgetImagesOfThisRun();
    const QImage first = rendered(mainWindowIcon(), 32);
    QStringList kept;
    for (QDirIterator found(keptFolder(), {QStringLiteral("velto-*-32x32-*")}, QDir::Files,
                            QDirIterator::Subdirectories);
         found.hasNext();)
        kept.append(found.next());
    ASSERT_EQ(kept.size(), 1) << "the icon's pixels were not kept";

    QByteArray red("VLSI");
    red.resize(12);
    qToLittleEndian<quint32>(32, red.data() + 4);
    qToLittleEndian<quint32>(32, red.data() + 8);
    for (int pixel = 0; pixel < 32 * 32; ++pixel)
        red.append("\x00\x00\xff\xff", 4);
    QFile file(kept.first());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(red), red.size());
    file.close();

    VLKeptImageIconEngine::forgetImagesOfThisRun();
    const QImage next = rendered(mainWindowIcon(), 32);
    EXPECT_NE(first.pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(next.pixelColor(16, 16), QColor(Qt::red));
}

// The name the desktop entry gives (Icon=velto): an installed icon, or a theme's own drawing of it.
TEST_F(ApplicationIconTest, aThemesVeltoIconComesFirst)
{
    QTemporaryDir themes;
    useThemeWithRedVeltoIcon(themes, QStringLiteral("plain"));

    const QImage image = rendered(mainWindowIcon(), 32);
    EXPECT_EQ(image.pixelColor(16, 16), QColor(Qt::red));
}

// A desktop theme chosen while Velto runs gives its icon to the windows made after, though the
// built-in drawing was shown before.
TEST_F(ApplicationIconTest, aThemeChosenWhileVeltoRunsGivesItsIcon)
{
    QIcon::setThemeSearchPaths({});
    EXPECT_NE(rendered(mainWindowIcon(), 32).pixelColor(16, 16), QColor(Qt::red));

    QTemporaryDir themes;
    useThemeWithRedVeltoIcon(themes, QStringLiteral("later"));
    EXPECT_EQ(rendered(mainWindowIcon(), 32).pixelColor(16, 16), QColor(Qt::red));
}

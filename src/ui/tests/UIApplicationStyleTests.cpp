#include "VLApplicationStyle.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The application's style for the length of a test, as Velto's own start sets it.
class ApplicationStyleTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_baseName = QApplication::style()->name();
        QApplication::setStyle(new VLApplicationStyle(m_baseName));
    }
    void TearDown() override { QApplication::setStyle(m_baseName); }

    QString m_baseName;
};

} // namespace

// A bar's extension button, shown when the bar overflows, draws the platform style's own image;
// every other image is the platform style's too.
TEST_F(ApplicationStyleTest, barsDrawThePlatformStylesImages)
{
    QMainWindow window;
    QToolBar* toolBar = window.addToolBar(QStringLiteral("Tools"));
    const struct {
        const char* buttonName;
        QStyle::StandardPixmap image;
    } extensions[] = {{"qt_menubar_ext_button", QStyle::SP_ToolBarHorizontalExtensionButton},
                      {"qt_toolbar_ext_button", QStyle::SP_ToolBarHorizontalExtensionButton}};
    QWidget* const bars[] = {window.menuBar(), toolBar};
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(extensions[index].buttonName);
        const auto* button = bars[index]->findChild<QToolButton*>(QLatin1String(extensions[index].buttonName));
        ASSERT_NE(button, nullptr);
        const QIcon expected = VLApplicationStyle::imageStyle()->standardIcon(extensions[index].image);
        for (const int side : {8, 16, 32})
            EXPECT_EQ(button->icon().pixmap(side).toImage(), expected.pixmap(side).toImage()) << side;
    }
    for (const QStyle::StandardPixmap image : {QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_ArrowBack,
                                               QStyle::SP_MessageBoxWarning}) {
        SCOPED_TRACE(int(image));
        EXPECT_EQ(QApplication::style()->standardIcon(image).pixmap(16).toImage(),
                  VLApplicationStyle::imageStyle()->standardIcon(image).pixmap(16).toImage());
    }
}

#include "VLApplicationStyle.h"

#include "Appearances.h"
#include "Error.h"
#include "KDAlert.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyleOption>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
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

// The platform style as a desktop theme makes it, which puts images on a button box's standard buttons.
class ButtonImagesStyle : public QProxyStyle {
public:
    explicit ButtonImagesStyle(const QString& name)
        : QProxyStyle(name)
    {
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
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
        const auto* button =
            bars[index]->findChild<QToolButton*>(QLatin1String(extensions[index].buttonName));
        ASSERT_NE(button, nullptr);
        const QIcon expected = VLApplicationStyle::imageStyle()->standardIcon(extensions[index].image);
        for (const int side : {8, 16, 32})
            EXPECT_EQ(button->icon().pixmap(side).toImage(), expected.pixmap(side).toImage()) << side;
    }
    for (const QStyle::StandardPixmap image :
         {QStyle::SP_ToolBarVerticalExtensionButton, QStyle::SP_ArrowBack, QStyle::SP_MessageBoxWarning}) {
        SCOPED_TRACE(int(image));
        EXPECT_EQ(QApplication::style()->standardIcon(image).pixmap(16).toImage(),
                  VLApplicationStyle::imageStyle()->standardIcon(image).pixmap(16).toImage());
    }
}

// Drawn in strips or not, a tool bar's background has the platform style's pixels, in every
// position and at any size, over any colour.
TEST_F(ApplicationStyleTest, toolBarsDrawThePlatformStylesBackground)
{
    QMainWindow window;
    QToolBar* toolBar = window.addToolBar(QStringLiteral("Tools"));
    const struct {
        Qt::ToolBarArea area;
        bool isHorizontal;
        QStyleOptionToolBar::ToolBarPosition position;
    } placements[] = {{Qt::TopToolBarArea, true, QStyleOptionToolBar::OnlyOne},
                      {Qt::TopToolBarArea, true, QStyleOptionToolBar::Beginning},
                      {Qt::BottomToolBarArea, true, QStyleOptionToolBar::End},
                      {Qt::LeftToolBarArea, false, QStyleOptionToolBar::OnlyOne},
                      {Qt::RightToolBarArea, false, QStyleOptionToolBar::Middle}};
    for (const auto& placement : placements) {
        for (const QSize size :
             {QSize(10, 24), QSize(64, 64), QSize(97, 40), QSize(1333, 38), QSize(40, 700)}) {
            SCOPED_TRACE(testing::Message()
                         << "area " << int(placement.area) << ", " << size.width() << "x" << size.height());
            QStyleOptionToolBar option;
            option.initFrom(toolBar);
            option.rect = QRect(QPoint(3, 5), size);
            option.toolBarArea = placement.area;
            option.positionOfLine = placement.position;
            option.state.setFlag(QStyle::State_Horizontal, placement.isHorizontal);
            QImage drawn(size + QSize(6, 10), QImage::Format_ARGB32_Premultiplied);
            drawn.fill(QColor(200, 30, 30, 128));
            QImage expected = drawn;
            {
                QPainter painter(&drawn);
                QApplication::style()->drawControl(QStyle::CE_ToolBar, &option, &painter, toolBar);
            }
            {
                QPainter painter(&expected);
                VLApplicationStyle::imageStyle()->drawControl(QStyle::CE_ToolBar, &option, &painter, toolBar);
            }
            EXPECT_EQ(drawn, expected);
        }
    }
}

// An error alert's OK, like the buttons of every dialogue, shows its title alone, even where the
// desktop's theme asks for images on standard buttons.
TEST_F(ApplicationStyleTest, standardButtonsCarryNoImage)
{
    auto* style = new VLApplicationStyle(m_baseName);
    style->setBaseStyle(new ButtonImagesStyle(m_baseName));
    QApplication::setStyle(style);
    const auto alert = KDAlert::alertWithError(
        Error::make(QStringLiteral("VLTestErrorDomain"), 1,
                    {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("The merge tool failed.")}}));
    ASSERT_NE(alert->button(QMessageBox::Ok), nullptr);
    EXPECT_EQ(alert->button(QMessageBox::Ok)->text(), QStringLiteral("OK"));
    EXPECT_TRUE(alert->button(QMessageBox::Ok)->icon().isNull());
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    for (QAbstractButton* button : buttons.buttons())
        EXPECT_TRUE(button->icon().isNull()) << button->text().toStdString();
}

// A text field of several lines shows the keyboard is in it with the ring of a one-line field: the
// platform style drew its frame alike with and without the keyboard.
TEST_F(ApplicationStyleTest, aTextFieldOfSeveralLinesIsRingedWhileItHasTheKeyboard)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* subject = new QLineEdit(&window);
    auto* plain = new QPlainTextEdit(&window);
    auto* rich = new QTextEdit(&window);
    for (QWidget* field : std::initializer_list<QWidget*>{subject, plain, rich})
        layout->addWidget(field);
    window.show();
    QApplication::setActiveWindow(&window);
    // The middle of the top edge, where the ring runs and no text is drawn.
    const auto topEdge = [](QWidget* field) {
        return field->grab().toImage().pixelColor(field->width() / 2, 0).name(QColor::HexArgb);
    };
    subject->setFocus();
    ASSERT_TRUE(subject->hasFocus());
    const QString ring = topEdge(subject);
    for (QWidget* field : std::initializer_list<QWidget*>{plain, rich}) {
        SCOPED_TRACE(field->metaObject()->className());
        const QString unfocused = topEdge(field);
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        EXPECT_EQ(topEdge(field), ring);
        EXPECT_NE(unfocused, ring);
        subject->setFocus();
        EXPECT_EQ(topEdge(field), unfocused);
    }
}

// A borderless tool button (the diff's Staged and Unstaged switch) and a flat push button (a
// placeholder's Add) that have the keyboard are ringed in the highlight colour all round; without the
// keyboard they have no ring.
TEST_F(ApplicationStyleTest, aBorderlessButtonIsRingedWhileItHasTheKeyboard)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* toolButton = new QToolButton(&window);
    toolButton->setText(QStringLiteral("Unstaged"));
    toolButton->setAutoRaise(true);
    toolButton->setFocusPolicy(Qt::StrongFocus);
    auto* pushButton = new QPushButton(QStringLiteral("Add"), &window);
    pushButton->setFlat(true);
    layout->addWidget(other);
    layout->addWidget(toolButton);
    layout->addWidget(pushButton);
    window.show();
    QApplication::setActiveWindow(&window);
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(toolButton), static_cast<QAbstractButton*>(pushButton)}) {
        SCOPED_TRACE(button->text().toStdString());
        const auto edges = [button] {
            const QImage image = button->grab().toImage();
            const int dpr = int(image.devicePixelRatio());
            QStringList colours;
            for (const QPoint at :
                 {QPoint(image.width() / 2, dpr), QPoint(image.width() / 2, image.height() - 1 - dpr),
                  QPoint(dpr, image.height() / 2), QPoint(image.width() - 1 - dpr, image.height() / 2)})
                colours.append(image.pixelColor(at).name());
            return colours;
        };
        const QString highlight = button->palette().color(QPalette::Highlight).name();
        other->setFocus();
        EXPECT_FALSE(edges().contains(highlight)) << edges().join(u' ').toStdString();
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(button->hasFocus());
        EXPECT_EQ(edges(), QStringList(4, highlight));
    }
}

// In a row of borderless buttons of which one is chosen (the preferences window's panes), the one
// that has the keyboard is only ringed: inside the ring it reads as the buttons not chosen, so that
// the chosen one, filled, stays the only one that looks chosen.
TEST_F(ApplicationStyleTest, aBorderlessButtonWithTheKeyboardIsNotFilledAsTheChosenOne)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* button = new QToolButton(&window);
    button->setText(QStringLiteral("Updates"));
    button->setAutoRaise(true);
    button->setCheckable(true);
    button->setFocusPolicy(Qt::TabFocus);
    button->setFixedSize(160, 60);
    layout->addWidget(other);
    layout->addWidget(button);
    window.show();
    QApplication::setActiveWindow(&window);
    // Inside the ring, beside the label.
    const auto inside = [button] {
        const QImage image = button->grab().toImage();
        const int dpr = int(image.devicePixelRatio());
        return image.pixelColor(8 * dpr, image.height() / 2).name().toStdString();
    };
    other->setFocus();
    const std::string plain = inside();
    QTest::keyClick(other, Qt::Key_Tab);
    ASSERT_TRUE(button->hasFocus());
    EXPECT_EQ(inside(), plain) << "filled while it has the keyboard";
    other->setFocus();
    button->setChecked(true);
    EXPECT_NE(inside(), plain) << "the chosen button is not filled";
}

// In a dark appearance a check box (Amend), a radio button, a pop-up button (a preference's
// choices), a tab bar (Activity's) and a list's current row that Tab gave the keyboard are ringed
// in the highlight colour all round: the platform style's tint of a label or row and thin line
// round a pop-up button read as nothing on the dark ground.
TEST_F(ApplicationStyleTest, aCheckBoxPopUpButtonTabOrRowTabbedToIsRingedInADarkAppearance)
{
    const QPalette light = QApplication::palette();
    const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(light); });
    QApplication::setPalette(Appearances::dark(light));
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* checkBox = new QCheckBox(QStringLiteral("Amend"), &window);
    auto* radioButton = new QRadioButton(QStringLiteral("Merge"), &window);
    auto* popUp = new QComboBox(&window);
    popUp->addItems({QStringLiteral("Every 30 Minutes"), QStringLiteral("Never")});
    auto* tabs = new QTabBar(&window);
    for (const char* title : {"Remote", "Repository", "Service"})
        tabs->addTab(QString::fromLatin1(title));
    auto* list = new QListWidget(&window);
    list->addItems({QStringLiteral("README.md"), QStringLiteral("new.txt")});
    for (QWidget* widget : std::initializer_list<QWidget*>{other, checkBox, radioButton, popUp, tabs, list})
        layout->addWidget(widget);
    window.show();
    QApplication::setActiveWindow(&window);
    // Where the ring runs: round the label of a check box or radio button, round a whole pop-up.
    const auto ringedRect = [](QWidget* widget) {
        QStyleOptionButton option;
        option.initFrom(widget);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            option.text = button->text();
            const auto element = qobject_cast<QCheckBox*>(widget) ? QStyle::SE_CheckBoxFocusRect
                                                                  : QStyle::SE_RadioButtonFocusRect;
            return widget->style()->subElementRect(element, &option, widget);
        }
        return widget->rect();
    };
    other->setFocus();
    for (QWidget* widget : std::initializer_list<QWidget*>{checkBox, radioButton, popUp}) {
        SCOPED_TRACE(widget->metaObject()->className());
        const auto edges = [&] {
            const QImage image = widget->grab().toImage();
            const int dpr = int(image.devicePixelRatio());
            const QRect ring = ringedRect(widget);
            const QRect area(ring.topLeft() * dpr, ring.size() * dpr);
            const QPoint middle = area.center();
            QStringList colours;
            for (const QPoint at :
                 {QPoint(middle.x(), area.top() + dpr), QPoint(middle.x(), area.bottom() - dpr),
                  QPoint(area.left() + dpr, middle.y()), QPoint(area.right() - dpr, middle.y())})
                colours.append(image.pixelColor(at).name());
            return colours;
        };
        const QString highlight = widget->palette().color(QPalette::Highlight).name();
        EXPECT_FALSE(edges().contains(highlight)) << edges().join(u' ').toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(widget->hasFocus());
        EXPECT_EQ(edges(), QStringList(4, highlight));
    }
    // A tab's ring runs round its label inside the tab.
    const auto ringPixels = [tabs] {
        const QImage image = tabs->grab().toImage();
        const int dpr = int(image.devicePixelRatio());
        const QRect tab = tabs->tabRect(tabs->currentIndex());
        const QColor highlight = tabs->palette().color(QPalette::Highlight);
        int count = 0;
        for (int y = tab.top() * dpr; y < (tab.bottom() + 1) * dpr; ++y)
            for (int x = tab.left() * dpr; x < (tab.right() + 1) * dpr; ++x)
                count += image.pixelColor(x, y) == highlight ? 1 : 0;
        return std::pair(count, (tab.width() + tab.height()) * dpr);
    };
    EXPECT_EQ(ringPixels().first, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(tabs->hasFocus());
    EXPECT_GE(ringPixels().first, ringPixels().second);
    // A list Tab reaches with nothing chosen: the keyboard rests on its first row, ringed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    ASSERT_TRUE(list->currentIndex().isValid());
    ASSERT_FALSE(list->selectionModel()->hasSelection());
    const QImage drawn = list->viewport()->grab().toImage();
    const int dpr = int(drawn.devicePixelRatio());
    const QRect row = list->visualRect(list->currentIndex());
    int ringed = 0;
    for (int y = row.top() * dpr; y < (row.bottom() + 1) * dpr; ++y)
        for (int x = row.left() * dpr; x < (row.right() + 1) * dpr; ++x)
            ringed += drawn.pixelColor(x, y) == list->palette().color(QPalette::Highlight) ? 1 : 0;
    EXPECT_GE(ringed, (row.width() + row.height()) * dpr);
}

// A row of a list that got the keyboard from a click (or a right-click's menu) is not ringed; once
// Tab brings the keyboard, the current row is.
TEST_F(ApplicationStyleTest, aRowIsRingedOnlyOnceTheKeyboardMovedToIt)
{
    QListWidget list;
    list.addItem(QStringLiteral("bugfix/crash"));
    list.resize(240, 120);
    const auto drawnRow = [&list](QStyle::State state) {
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = QRect(0, 0, 200, 24);
        option.text = list.item(0)->text();
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.state = QStyle::State_Enabled | QStyle::State_Active | state;
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, &list);
        return image;
    };
    const QImage plain = drawnRow({});
    EXPECT_EQ(drawnRow(QStyle::State_HasFocus), plain) << "ringed after a click";
    EXPECT_NE(drawnRow(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange), plain)
        << "not ringed after Tab";
}

// A chosen row is filled with the highlight colour: the keyboard's ring on it is drawn in the
// chosen text's colour, or a keyboard user could not see that the list (the sidebar) has the keys;
// and a pixel inside the row's edge, or a white list round the row swallowed a white ring.
TEST_F(ApplicationStyleTest, aChosenRowTabbedToIsRingedInTheColourOfItsTextInsideItsEdge)
{
    const QPalette light = QApplication::palette();
    const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(light); });
    for (const auto& [appearance, palette, ground] :
         {std::tuple{"light", light, QColor(Qt::white)},
          std::tuple{"dark", Appearances::dark(light), QColor(Qt::black)}}) {
        SCOPED_TRACE(appearance);
        QApplication::setPalette(palette);
        QListWidget list;
        list.addItem(QStringLiteral("Working Copy"));
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = QRect(0, 0, 200, 24);
        option.text = list.item(0)->text();
        option.features |= QStyleOptionViewItem::HasDisplay;
        option.showDecorationSelected = true;
        option.state = QStyle::State_Enabled | QStyle::State_Active | QStyle::State_Selected |
                       QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
        QImage image(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(ground);
        QPainter painter(&image);
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &option, &painter, &list);
        painter.end();
        const auto colourAt = [&image](QPoint at) { return image.pixelColor(at).name().toStdString(); };
        const std::string ring = option.palette.color(QPalette::HighlightedText).name().toStdString();
        const std::string highlight = option.palette.color(QPalette::Highlight).name().toStdString();
        for (const QPoint at : {QPoint(180, 2), QPoint(180, 21), QPoint(2, 12), QPoint(197, 12)})
            EXPECT_EQ(colourAt(at), ring) << "ring at " << at.x() << "," << at.y();
        for (const QPoint at : {QPoint(180, 0), QPoint(180, 23), QPoint(0, 12), QPoint(199, 12)})
            EXPECT_EQ(colourAt(at), highlight) << "edge at " << at.x() << "," << at.y();
    }
}

// Escape in a menu opened from the keyboard closes it and leaves the keyboard on the menu bar's
// title, where the arrows and Return go on: the title is ringed, or the keys seemed to go nowhere.
TEST_F(ApplicationStyleTest, aMenuTitleKeepingTheKeyboardAfterEscapeIsRinged)
{
    const QPalette light = QApplication::palette();
    const auto restorePalette = qScopeGuard([&] { QApplication::setPalette(light); });
    QApplication::setPalette(Appearances::dark(light));
    QMainWindow window;
    QMenu* view = window.menuBar()->addMenu(QStringLiteral("&View"));
    view->addAction(QStringLiteral("Reflog"));
    window.menuBar()->addMenu(QStringLiteral("&Branch"))->addAction(QStringLiteral("Create New Branch…"));
    window.setCentralWidget(new QLineEdit(&window));
    window.resize(400, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto ringPixels = [&] {
        const QImage image = window.menuBar()->grab().toImage();
        const int dpr = int(image.devicePixelRatio());
        const QRect title = window.menuBar()->actionGeometry(view->menuAction());
        const QColor highlight = window.palette().color(QPalette::Highlight);
        int count = 0;
        for (int y = title.top() * dpr; y < (title.bottom() + 1) * dpr; ++y)
            for (int x = title.left() * dpr; x < (title.right() + 1) * dpr; ++x)
                count += image.pixelColor(x, y) == highlight ? 1 : 0;
        return std::pair(count, (title.width() + title.height()) * dpr);
    };
    EXPECT_EQ(ringPixels().first, 0);
    QTest::keyClick(window.centralWidget(), Qt::Key_V, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }));
    QTest::keyClick(view, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->isVisible(); }));
    ASSERT_TRUE(window.menuBar()->hasFocus()) << "the keyboard stays on the menu bar";
    EXPECT_GE(ringPixels().first, ringPixels().second);
}

/*
 * Checks that the style tables follow the application palette, that load handlers are laid over
 * them, and that colour helpers parse and judge hex strings. The tests read the tables through
 * VLViewStyles, whose references they hold while the values behind them change. Both the palette
 * and the tables live for the whole process, so the fixture puts the light palette back around its
 * tests, and the load-handler test picks a table that has not been read yet on each run.
 */
#include "VLColorAdditions.h"
#include "VLFileStatusViewStyles.h"
#include "VLGeneralViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLSettingsViewStyles.h"
#include "VLViewStyles.h"
#include "VLViewStylesObserver.h"

#include <QApplication>
#include <QPalette>
#include <QScopeGuard>
#include <QSet>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

// The text colour here is the one the palette-switch test expects to find in general().textColor,
// so the two have to change together.
QPalette darkPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor("#1e1e1e"));
    palette.setColor(QPalette::WindowText, QColor("#f0f0f0"));
    palette.setColor(QPalette::Base, QColor("#141414"));
    palette.setColor(QPalette::Text, QColor("#f0f0f0"));
    return palette;
}

QPalette lightPalette()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor("#ececec"));
    palette.setColor(QPalette::WindowText, QColor("#101010"));
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, QColor("#101010"));
    return palette;
}

class CountingObserver : public VLViewStylesObserving {
public:
    int changes = 0;
    QColor textColorSeen;
    // The table is read inside the callback, so the recorded colour shows whether the tables had
    // been reloaded by the time the observer was told.
    void viewStylesDidChangeWithNotification(const Notification&) override
    {
        ++changes;
        textColorSeen = VLViewStyles::general().textColor;
    }
};

// Tables of this test's own, which no other test has made. The tables live for the process and
// GoogleTest may run a test again in it: each run reads a table of its own for the first time.
template <int Run> struct TableFirstReadLater : VLAbstractViewStyles {
    QColor color;
    // Each load puts black back, so a different colour can only come from a load handler that ran
    // after it.
    void loadViewStyles() override { color = Qt::black; }
};
// Run -1 lies outside the runs 0 to 15 used below, so this table is never one of those a run reads
// for the first time.
struct TableReadBefore : TableFirstReadLater<-1> {};
constexpr int TableFirstReadLaterRuns = 16;

// The order is the point: the handler is set while the table is unread and must not run yet, the
// first read loads black and then lets the handler make it red, and the second read must not run
// it again.
template <int Run> void expectALoadHandlerGoesOverTheTableAsItIsFirstRead()
{
    using Table = TableFirstReadLater<Run>;
    // Shared with the handler by value, so the counter stays alive for as long as the handler is
    // kept, even after this function returns.
    const auto handled = std::make_shared<int>(0);
    VLViewStyles::setLoadHandler<Table>([handled](Table& table) {
        table.color = Qt::red;
        ++*handled;
    });
    EXPECT_EQ(*handled, 0) << "no table is made for the handler";
    EXPECT_EQ(VLViewStyles::styles<Table>().color, QColor(Qt::red));
    EXPECT_EQ(VLViewStyles::styles<Table>().color, QColor(Qt::red));
    EXPECT_EQ(*handled, 1);
}

// Turns a run number known only at run time into a template argument: the fold compares it with
// each index and calls the one that matches. Run 2 calls the instance for 2 and does nothing for
// the others.
template <int... Runs> void expectALoadHandlerGoesOverATableFirstReadInRun(int run, std::integer_sequence<int, Runs...>)
{
    ((run == Runs ? expectALoadHandlerGoesOverTheTableAsItIsFirstRead<Runs>() : void()), ...);
}

class VLViewStylesTest : public ::testing::Test {
protected:
    // Set before a test as well as after it, so that a test starts light whatever palette the
    // platform or another test left behind.
    void SetUp() override { QApplication::setPalette(lightPalette()); }
    void TearDown() override { QApplication::setPalette(lightPalette()); }
};

} // namespace

TEST_F(VLViewStylesTest, tablesAreSharedAndMadeOnce)
{
    EXPECT_EQ(&VLViewStyles::general(), &VLViewStyles::general());
    EXPECT_EQ(&VLViewStyles::repository().fileStatus(), &VLViewStyles::styles<VLFileStatusViewStyles>());
    EXPECT_DOUBLE_EQ(VLViewStyles::settings().contentMaxWidth, 800);
    EXPECT_DOUBLE_EQ(VLViewStyles::settings().labelWidth, 240);
}

// Each status but none and unchanged has a colour of its own, in either appearance.
TEST_F(VLViewStylesTest, everyFileStatusHasItsOwnColour)
{
    const auto restore = qScopeGuard([] { QApplication::setPalette(lightPalette()); });
    for (const QPalette& palette : {lightPalette(), darkPalette()}) {
        QApplication::setPalette(palette);
        QSet<QRgb> colours;
        // Of the 13 values 0 to 12, three have no valid colour, which leaves 10. The set drops
        // duplicates, so a size of 10 means that no two statuses share a colour.
        for (unsigned status = 0; status <= 12; ++status) {
            const QColor colour =
                VLViewStyles::repository().fileStatus().colorForFileStatus(VLGitFileStatus(status));
            EXPECT_EQ(colour.isValid(), status != 0 && status != 3 && status != 12) << status;
            if (colour.isValid())
                colours.insert(colour.rgb());
        }
        EXPECT_EQ(colours.size(), 10);
    }
}

TEST_F(VLViewStylesTest, aDarkPaletteSwitchesTheValuesAndTellsObservers)
{
    CountingObserver counting;
    VLViewStylesObserver observer(&counting);
    observer.startObserving();

    // This reference is kept across the palette switch. The later expectations read through it and
    // hold only if the table is reloaded in place.
    const VLGeneralViewStyles& general = VLViewStyles::general();
    EXPECT_FALSE(VLViewStyles::isDarkAppearance());
    EXPECT_TRUE(VLIsDarkColor(general.textColor));
    const QColor lightBackground = general.backgroundColor;
    const QColor lightAdded = VLViewStyles::repository().fileStatus().addedBackgroundColor;
    EXPECT_EQ(lightBackground, QColor("#fafafa"));

    QApplication::setPalette(darkPalette());
    EXPECT_TRUE(VLViewStyles::isDarkAppearance());
    EXPECT_EQ(counting.changes, 1);
    EXPECT_EQ(counting.textColorSeen, QColor("#f0f0f0")) << "tables are reloaded before observers hear of it";
    EXPECT_FALSE(VLIsDarkColor(general.textColor));
    EXPECT_NE(general.backgroundColor, lightBackground);
    EXPECT_NE(VLViewStyles::repository().fileStatus().addedBackgroundColor, lightAdded);
    EXPECT_EQ(VLViewStyles::settings().valueTextColor, general.textColor) << "dependent tables follow";

    observer.stopObserving();
    QApplication::setPalette(lightPalette());
    EXPECT_EQ(counting.changes, 1) << "a stopped observer hears nothing";
    EXPECT_EQ(general.backgroundColor, lightBackground);
}

// What a load handler sets goes over a table no view has read yet when one first does, and over a
// loaded one at once; a later handler takes the place of the earlier.
TEST_F(VLViewStylesTest, aLoadHandlerGoesOverATableAsItIsFirstReadOrAtOnce)
{
    // Static, so that it counts on when the test is repeated in one process and each repeat picks
    // the next unread table.
    static int runs = 0;
    const int run = runs++;
    if (run >= TableFirstReadLaterRuns)
        GTEST_SKIP() << "every table of the test has been read in an earlier run";
    expectALoadHandlerGoesOverATableFirstReadInRun(run, std::make_integer_sequence<int, TableFirstReadLaterRuns>());

    // A reload takes back what an earlier run's handler set over the table.
    VLViewStyles::reloadViewStyles();
    EXPECT_EQ(VLViewStyles::styles<TableReadBefore>().color, QColor(Qt::black));
    for (const QColor colour : {QColor(Qt::blue), QColor(Qt::green)}) {
        VLViewStyles::setLoadHandler<TableReadBefore>([colour](TableReadBefore& table) { table.color = colour; });
        EXPECT_EQ(VLViewStyles::styles<TableReadBefore>().color, colour);
    }
}

TEST(VLColorAdditions, darkColorsAndHexStrings)
{
    struct Case {
        const char* hex;
        bool isDark;
    };
    // The limit lies between 7f and 80 in the greys. Red is not dark although its channels average
    // only 85, so the judgement is not a plain average. A leading # is optional.
    for (const Case& c : {Case{"000000", true}, Case{"7f7f7f", true}, Case{"808080", false},
                          Case{"ff0000", false}, Case{"#101820", true}}) {
        const QColor color = VLColorWithHexString(c.hex);
        ASSERT_TRUE(color.isValid()) << c.hex;
        EXPECT_EQ(VLIsDarkColor(color), c.isDark) << c.hex;
    }
    EXPECT_TRUE(VLIsDarkColor(VLColorWithHexString("000000", 0.0))) << "alpha is not considered";
    // Exactly six hex digits are accepted after at most one #; shorter, longer, non-hex and
    // space-padded strings all give an invalid colour.
    for (const char* bad : {"", "fff", "gggggg", "12345678", "#12345", "##101820", "10182 "})
        EXPECT_FALSE(VLColorWithHexString(bad).isValid()) << bad;
    // The float 0.4f widened to double differs from 0.4 by more than this comparison allows, so
    // the expected value has to be the float.
    EXPECT_DOUBLE_EQ(VLColorWithHexString("ffffff", 0.4).alphaF(), 0.4f);
    EXPECT_EQ(VLNamedColor("no_such_color", Qt::red), QColor(Qt::red));
}

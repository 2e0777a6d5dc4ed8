/*
 * Drives the user profiles pane through its widgets, which are looked up by object name, and
 * compares the texts they show. The fixture points git's global configuration at a file in a
 * temporary folder and makes the temporary gpg home's binary the default. A test usually stores
 * profiles through the shared manager, then calls showPane(), which must come before the helpers
 * that read the list or the detail. Sheets, alerts and the changes they cause arrive later, so
 * tests pump the main queue until the expected widget or row count is there.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "RightClickedList.h"
#include "SSHKeyPair.h"
#include "TemporaryGPGHome.h"
#include "TextContrast.h"
#include "UserDefaults.h"
#include "VLElidingLabel.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKeyManager.h"
#include "VLGitGlobalConfigInitializer.h"
#include "VLGitUserProfileManager.h"
#include "VLUserPreferencesApplicationServices.h"
#include "VLUserPreferencesDefaults.h"
#include "VLUserPreferencesProfilesViewController.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

class ProfilesPaneTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_previousGlobal = qgetenv("GIT_CONFIG_GLOBAL");
        // Must precede the git commands below: with this variable set, "--global" writes to the
        // temporary file and leaves the configuration of whoever runs the tests alone.
        qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(m_folder.filePath(QStringLiteral("gitconfig"))));
        VLUserPreferencesDefaults::registerDefaults();
        folders.git({QStringLiteral("config"), QStringLiteral("--global"), QStringLiteral("user.name"),
                     QStringLiteral("Ada Lovelace")});
        folders.git({QStringLiteral("config"), QStringLiteral("--global"), QStringLiteral("user.email"),
                     QStringLiteral("ada@example.com")});
        // Runs once the file holds a name and an e-mail. A failure here ends SetUp, and gtest then
        // skips the test body but still calls TearDown.
        ASSERT_TRUE(globalConfig.initialize(nullptr));
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath(home.gpgPath()));
    }
    void TearDown() override
    {
        // The window goes first, while the gpg binary, the stored default and the configuration it
        // was shown under are still in place. Draining then runs what is still queued before those
        // are taken away.
        window.reset();
        drainMainQueue();
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr);
        // One test stores false here. Removing the value, instead of storing true, leaves the
        // registered default to apply for the next test.
        UserDefaults::standardUserDefaults().removeObject(
            QString::fromLatin1(VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail));
        // Comes before the variable is put back, so this step still sees the temporary
        // configuration.
        globalConfig.uninitialize();
        qputenv("GIT_CONFIG_GLOBAL", m_previousGlobal);
        ModelFixture::TearDown();
    }
    // Stores a profile through the manager, bypassing the pane. An empty fingerprint means a
    // profile without a signing key. The assertion returns from this helper only, so after a
    // failure the calling test goes on.
    void create(const QString& title, const QString& email, const QString& fingerprint = {}) const
    {
        ASSERT_TRUE(VLGitUserProfileManager::sharedManager().createGitUserProfile(
            {title, QStringLiteral("Ada Lovelace"), email, fingerprint}, nullptr));
    }
    // Builds a new window around a new pane at a fixed size, which the test of the long title
    // measures against. Draining lets queued work finish before the first check.
    void showPane()
    {
        window = std::make_unique<QWidget>();
        pane = new VLUserPreferencesProfilesViewController(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(pane->view());
        window->resize(750, 381);
        window->show();
        drainMainQueue();
    }
    QListWidget* list() const { return window->findChild<QListWidget*>(QStringLiteral("profilesTableView")); }
    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row) {
            QWidget* cell = list()->itemWidget(list()->item(row));
            texts.append(cell->findChild<QLabel*>(QStringLiteral("titleLabel"))->text() + QLatin1Char('|') +
                         cell->findChild<QLabel*>(QStringLiteral("subtitleLabel"))->text() +
                         (cell->findChild<QLabel*>(QStringLiteral("warningImageView"))->isVisibleTo(cell)
                              ? QStringLiteral("|warning")
                              : QString()));
        }
        return texts;
    }
    // A failed comparison shows the texts: gtest prints a QStringList as its bytes.
    static std::string listed(const QStringList& texts)
    {
        return texts.join(QStringLiteral(" / ")).toStdString();
    }
    QString detailTitle() const
    {
        // Page 0 is the empty page; on any other page the profile's title label is read. The
        // result is the label's full text, even where less of it is drawn.
        auto* detail = window->findChild<QStackedWidget*>(QStringLiteral("detailView"));
        return detail->currentIndex() == 0
                   ? window->findChild<QLabel*>(QStringLiteral("emptyViewLabel"))->text()
                   : window->findChild<QLabel*>(QStringLiteral("profileTitleLabel"))->text();
    }
    // The widget of that name that shows (a closed alert may wait for its deletion).
    static QWidget* visible(const char* name)
    {
        // Searches every visible top-level widget, since a sheet or an alert is a window of its
        // own. findChildren() leaves out the widget it is called on, so an alert is found by its
        // name as a descendant of another visible window. Null means nothing shows yet, which lets
        // callers poll with this.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (QWidget* found : top->findChildren<QWidget*>(QString::fromLatin1(name)))
                    if (found->isVisible())
                        return found;
        return nullptr;
    }
    // Takes the first visible button whose text is exactly this title, in any window, so the title
    // has to be unique among the visible buttons. Callers use the result unchecked and therefore
    // wait for the sheet first.
    static QPushButton* visibleButton(const QString& title)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (QPushButton* button : top->findChildren<QPushButton*>())
                    if (button->text() == title && button->isVisible())
                        return button;
        return nullptr;
    }

    TemporaryGPGHome home;
    VLGitGlobalConfigInitializer globalConfig;
    std::unique_ptr<QWidget> window;
    // Null until showPane(), and replaced by each call to it. It is not deleted here; the pane is
    // constructed with the window as its argument.
    VLUserPreferencesProfilesViewController* pane = nullptr;

private:
    // Holds the temporary git configuration. As a member it outlives TearDown, and the folder is
    // removed when the fixture is destroyed.
    QTemporaryDir m_folder;
    QByteArray m_previousGlobal;
};

} // namespace

TEST_F(ProfilesPaneTest, listsOldestFirstAndKeepsTheSelectionOnItsProfileThroughChanges)
{
    showPane();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(detailTitle(), "No User Profile Selected");
    EXPECT_FALSE(window->findChild<QPushButton*>(QStringLiteral("removeProfileButton"))->isEnabled());
    QString helpPath;
    auto& services = VLUserPreferencesApplicationServices::shared();
    // Puts in a recorder and keeps the real handler. The services object is shared and the
    // recorder refers to a local variable, so the handler is put back right after the click.
    const auto openHelpPage =
        std::exchange(services.openHelpPage, [&](const QString& path) { helpPath = path; });
    window->findChild<QPushButton*>(QStringLiteral("helpButton"))->click();
    services.openHelpPage = openHelpPage;
    EXPECT_EQ(helpPath, "working-copy/user-profiles/mac");
    // The two profiles are created while the pane is hidden. The rows are compared straight after
    // show(), without pumping, so they must be up to date by then.
    window->hide();

    create(QStringLiteral("Work"), QStringLiteral("ada@work.example"));
    create(QStringLiteral("Home"), QStringLiteral("ada@home.example"));
    window->show();
    ASSERT_EQ(listed(rows()), listed({"Work|ada@work.example", "Home|ada@home.example"}));
    EXPECT_EQ(detailTitle(), "Work");
    list()->setCurrentRow(1);
    EXPECT_EQ(detailTitle(), "Home");

    // Added through the sheet: listed last, the selection stays on Home.
    window->findChild<QPushButton*>(QStringLiteral("addProfileButton"))->click();
    QLineEdit* title = nullptr;
    // The field is looked up again on each poll and kept in the variable once it shows; the other
    // fields are read only after that.
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return (title = qobject_cast<QLineEdit*>(visible("profileTitleField"))); }));
    QTest::keyClicks(title, QStringLiteral("Club"));
    auto* email = qobject_cast<QLineEdit*>(visible("profileEmailField"));
    QTest::keyClicks(qobject_cast<QLineEdit*>(visible("profileNameField")), QStringLiteral("Ada"));
    QTest::keyClicks(email, QStringLiteral("ada@club.example"));
    visibleButton(QStringLiteral("Create"))->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows().size() == 3; }));
    EXPECT_EQ(rows().last(), "Club|ada@club.example");
    EXPECT_EQ(detailTitle(), "Home");

    // The clicked row's menu acts on that row, not on the selection: deleting Work keeps Home.
    Q_EMIT list()->customContextMenuRequested(list()->visualItemRect(list()->item(0)).center());
    // The signal was emitted by hand, with a point inside row 0, while Home in row 1 is selected.
    // This is the menu the pane opened for it.
    QMenu* menu = pane->contextMenu();
    QStringList titles;
    for (QAction* item : menu->actions())
        titles.append(item->text());
    EXPECT_EQ(listed(titles), listed({"Edit “Work”…", "Delete “Work”…"}));
    menu->hide();
    // Index 1 is the Delete action, as the titles compared above show.
    menu->actions().at(1)->trigger();
    QMessageBox* alert = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return (alert = qobject_cast<QMessageBox*>(visible("deleteUserProfileAlert"))); }));
    for (QAbstractButton* button : alert->buttons())
        if (button->text() == QLatin1String("Delete"))
            button->click();
    // With Work gone, Home moves from row 1 to row 0. The detail must still read Home, so the
    // selection has to follow the profile and not the row number.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows().size() == 2; }));
    EXPECT_EQ(rows().first(), "Home|ada@home.example");
    EXPECT_EQ(detailTitle(), "Home");

    // Deleting the selected profile selects the first row.
    window->findChild<QPushButton*>(QStringLiteral("removeProfileButton"))->click();
    // The variable still points to the first alert, so each poll overwrites it. That alert is
    // closed and visible() passes over it, which leaves the new one to be found.
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return (alert = qobject_cast<QMessageBox*>(visible("deleteUserProfileAlert"))); }));
    for (QAbstractButton* button : alert->buttons())
        if (button->text() == QLatin1String("Delete"))
            button->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows().size() == 1; }));
    EXPECT_EQ(detailTitle(), "Club");
}

// A right click on another profile leaves the selection and the detail alone and opens that
// profile's menu, ringing its row.
TEST_F(ProfilesPaneTest, aRightClickOnAnotherProfileOpensItsMenuAndLeavesTheSelectionAlone)
{
    create(QStringLiteral("Work"), QStringLiteral("ada@work.example"));
    create(QStringLiteral("Home"), QStringLiteral("ada@home.example"));
    showPane();
    // The row's rectangle is taken only once the window is on screen. Work, in row 0, is selected
    // and the click goes to Home in row 1.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_EQ(detailTitle(), "Work");
    expectARightClickToLeaveTheSelectionAndOpenTheRowsMenu({list(), list()->visualItemRect(list()->item(1)),
                                                            QStringLiteral("Edit “Home”…"),
                                                            [this] { return detailTitle(); }});
}

TEST_F(ProfilesPaneTest, aProfilesMenuNamesATitleWithAnAmpersandAsItIsCalled)
{
    create(QStringLiteral("R&D"), QStringLiteral("ada@work.example"));
    showPane();
    Q_EMIT list()->customContextMenuRequested(list()->visualItemRect(list()->item(0)).center());
    QStringList titles;
    // Qt derives iconText() from the text by dropping the ampersands that mark mnemonics: "R&&D"
    // gives "R&D", while an unescaped "R&D" would give "RD". It strips three plain dots too, but
    // not the single ellipsis character used here.
    for (const QAction* item : pane->contextMenu()->actions())
        titles.append(item->iconText());
    pane->contextMenu()->hide();
    EXPECT_EQ(listed(titles), listed({"Edit “R&D”…", "Delete “R&D”…"}));
}

TEST_F(ProfilesPaneTest, aKeyOfAnotherEmailIsWarnedAboutOnlyWithTheCheckOn)
{
    const QString fingerprint = home.makeKey(QStringLiteral("Ada Lovelace <ada@other.example>"));
    // The key was made directly in the temporary home, so the manager reloads its keys before the
    // pane looks this one up.
    VLGPGKeyManager::sharedManager().reload(nullptr);
    create(QStringLiteral("Signed"), QStringLiteral("ada@example.com"), fingerprint);
    create(QStringLiteral("Plain"), QStringLiteral("ada@example.com"));
    showPane();
    EXPECT_EQ(listed(rows()), listed({"Signed|ada@example.com|warning", "Plain|ada@example.com"}));
    // Signed is the first row and so the one selected, which is why the detail carries the warning
    // too.
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("profileWarningLabel"))->isVisibleTo(window.get()));
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("profileKeyLabel"))
                    ->text()
                    .endsWith(fingerprint.right(8) + ')'));

    // The check is switched off while the pane is hidden, and showing it again must be enough to
    // drop the warning from both the row and the detail.
    window->hide();
    UserDefaults::standardUserDefaults().setValue(
        QString::fromLatin1(VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail), false);
    window->show();
    EXPECT_EQ(listed(rows()), listed({"Signed|ada@example.com", "Plain|ada@example.com"}));
    EXPECT_FALSE(
        window->findChild<QLabel*>(QStringLiteral("profileWarningLabel"))->isVisibleTo(window.get()));
}

// A profile's key that gpg does not list reads as not found, unless it is an ssh key (git signs
// with one under "gpg.format=ssh"), which reads as that key in the detail and in the profile's sheet.
TEST_F(ProfilesPaneTest, aProfilesSSHKeyReadsAsItsKeyAndAGPGKeyGPGDoesNotListAsNotFound)
{
    const QString key = folders.path("signing");
    const QString fingerprint = SSHKeyPair(key, {}, QStringLiteral("ada@laptop")).fingerprint();
    ASSERT_TRUE(fingerprint.startsWith("SHA256:")) << fingerprint.toStdString();
    // The detail shortens a gpg key to its last eight characters, while the sheet shows it in
    // full. For the ssh key both give the file name and 15 characters of the fingerprint: the 7 of
    // "SHA256:" and 8 of the hash.
    const struct {
        QString signingKey;
        QString detail;
        QString sheet;
    } cases[] = {
        {key + ".pub", "SSH Key: signing.pub " + fingerprint.left(15) + "…",
         "SSH Key: signing.pub " + fingerprint.left(15) + "…"},
        {"0123456789ABCDEF", "89ABCDEF (not found)", "0123456789ABCDEF (not found)"},
    };
    // The last four characters serve as titles, ".pub" and "CDEF". Profiles are listed oldest
    // first, so row numbers match the indexes of the cases.
    for (const auto& c : cases)
        create(c.signingKey.right(4), QStringLiteral("ada@example.com"), c.signingKey);
    showPane();
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].signingKey.toStdString());
        list()->setCurrentRow(row);
        EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("profileKeyLabel"))->text().toStdString(),
                  cases[row].detail.toStdString());
        Q_EMIT list()->customContextMenuRequested(list()->visualItemRect(list()->item(row)).center());
        pane->contextMenu()->hide();
        // Action 0 is Edit, which opens the profile's sheet.
        pane->contextMenu()->actions().at(0)->trigger();
        QComboBox* keys = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return (keys = qobject_cast<QComboBox*>(visible("profileKeyPopUp"))); }));
        EXPECT_EQ(keys->currentText().toStdString(), cases[row].sheet.toStdString());
        visibleButton(QStringLiteral("Cancel"))->click();
        // Waits for the sheet to go, or the next pass could find this pop-up instead of its own.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !visible("profileKeyPopUp"); }));
    }
}

// The empty detail's text is secondary, yet it reads: a disabled label's grey gave 1.6 : 1.
TEST_F(ProfilesPaneTest, theEmptyDetailReadsAgainstThePane)
{
    showPane();
    // Makes sure the empty page is the one showing before its label is measured.
    ASSERT_EQ(detailTitle(), "No User Profile Selected");
    EXPECT_GE(TextContrast::ofWidget(window->findChild<QLabel*>(QStringLiteral("emptyViewLabel"))), 3.0);
}

// A long title stays inside the pane, cut with an ellipsis; it pushed the detail past the window's
// edge, where it was cut off mid-letter.
TEST_F(ProfilesPaneTest, aLongTitleIsCutWithAnEllipsisInsideThePane)
{
    const QString title = QStringLiteral("Work & Play, a rather long profile title that goes on ").repeated(3) + QStringLiteral("and on");
    create(title, QStringLiteral("ada@example.com"));
    showPane();
    list()->setCurrentRow(0);
    drainMainQueue();
    // The label keeps the whole title as its text; only what it draws is cut.
    ASSERT_EQ(detailTitle(), title);
    // Gives the widget's right edge in the container's coordinates: a label 500 wide that starts
    // at 200 ends at 700, inside a window 750 wide.
    const auto rightEdgeIn = [](const QWidget* widget, const QWidget* container) {
        return widget->mapTo(container, QPoint(widget->width(), 0)).x();
    };
    // What the label draws: the title's beginning and an ellipsis.
    const auto drawn = [](const QLabel* label) {
        // A label of another class yields its plain text. That would fail the checks below, since
        // the title itself ends in "and on".
        const auto* eliding = qobject_cast<const VLElidingLabel*>(label);
        return eliding ? eliding->elidedText() : label->text();
    };
    auto* detail = window->findChild<QLabel*>(QStringLiteral("profileTitleLabel"));
    EXPECT_LE(rightEdgeIn(detail, window.get()), window->width());
    EXPECT_TRUE(drawn(detail).endsWith(QChar(0x2026))) << drawn(detail).toStdString();
    auto* row = list()->itemWidget(list()->item(0))->findChild<QLabel*>(QStringLiteral("titleLabel"));
    // Measured against the viewport, which leaves out the list's frame and any scroll bar beside
    // it.
    EXPECT_LE(rightEdgeIn(row, list()->viewport()), list()->viewport()->width());
    EXPECT_TRUE(drawn(row).endsWith(QChar(0x2026))) << drawn(row).toStdString();
}

// A row's title and e-mail read on the list and on its selection, whichever row is selected.
TEST_F(ProfilesPaneTest, aRowsTitleAndEmailReadSelectedOrNot)
{
    create(QStringLiteral("Work"), QStringLiteral("ada@work.example"));
    create(QStringLiteral("Home"), QStringLiteral("ada@home.example"));
    showPane();
    ASSERT_EQ(list()->count(), 2);
    // Each row is measured both selected and unselected, as its text then stands on a different
    // background.
    for (const int selected : {0, 1}) {
        list()->setCurrentRow(selected);
        drainMainQueue();
        for (int row = 0; row < list()->count(); ++row)
            for (const char* label : {"titleLabel", "subtitleLabel"}) {
                QLabel* text =
                    list()->itemWidget(list()->item(row))->findChild<QLabel*>(QLatin1String(label));
                EXPECT_GE(TextContrast::ofWidget(text), 3.0)
                    << text->text().toStdString() << (row == selected ? " (selected)" : "");
            }
    }
}

/*
 * Drives dialogues through their window controller, mostly as sheets on a parent window and once
 * as a blocking modal run. A dialogue subclass supplies the content and answers whether it may
 * submit or cancel. The controller takes ownership of it, shows its view and reports a code when
 * it ends: 0 for cancel, 1 for submit and 2 for the alternate button. A refusal leaves the sheet
 * open with the error in a collapsable area. Further tests cover that area's size, the keyboard
 * focus and the base class on its own.
 */
#include "MainQueuePump.h"
#include "RecordingURLOpener.h"
#include "VLCollapsableView.h"
#include "VLDialogueWindowController.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A dialogue with a name field: submitting needs a name, and "taken" is refused with an error.
class NameDialogue : public VLDialogueViewController {
public:
    NameDialogue()
    {
        setMessageTitle("Create Branch");
        setMessageText("Enter a name.");
        setSubmitButtonTitle("Create");
        setAlternateButtonTitle("Create and Check Out");
        setShowsAlternateButton(true);
        setShowsContentView(true);
    }

    QLineEdit* field = nullptr;
    bool refusesCancel = false;

    // The field is null until loadContentView() has run, so an earlier question is answered with
    // false and not with a crash.
    bool validatesSubmitButton() const override { return field && !field->text().isEmpty(); }

protected:
    QWidget* loadContentView() override
    {
        field = new QLineEdit;
        // The dialogue does not watch the field by itself. Without this call the submit button
        // would keep the state it had before the text changed.
        connect(field, &QLineEdit::textChanged, this, [this] { validatesSubmitButtonDidChange(); });
        return field;
    }
    // Returning false keeps the sheet open, and the error passed back is what the user gets to
    // read. The reason here has no full stop, so a test can see one being added.
    bool submitDialogue(ErrorPtr* error) override
    {
        if (field->text() != "taken")
            return true;
        setError(error, Error::make("Test", 1, {{ErrorFailureReasonKey, "The name is taken"}}));
        return false;
    }
    // Follows the same contract as submitting: false with an error keeps the sheet. This text
    // already ends in a full stop, the opposite case to the one above.
    bool cancelDialogue(ErrorPtr* error) override
    {
        if (refusesCancel)
            setError(error, Error::make("Test", 2, {{ErrorDescriptionKey, "Work is running."}}));
        return !refusesCancel;
    }
};

// Holds a begun sheet for one test. The response stays empty while the sheet is open, which sets
// "not ended" apart from the cancel code 0. The parent window is declared first and so outlives
// the controller, whose sheet stands on it.
struct Sheet {
    QWidget parent;
    NameDialogue* dialogue = nullptr;
    std::shared_ptr<VLDialogueWindowController> controller;
    std::optional<int> response;

    Sheet()
    {
        parent.show();
        auto owned = std::make_unique<NameDialogue>();
        // The plain pointer is taken before the move hands the dialogue to the controller. It does
        // not own the dialogue, so it is good for as long as the controller keeps that alive.
        dialogue = owned.get();
        controller = VLDialogueWindowController::dialogueWithViewController(std::move(owned));
        controller->beginSheetModalForWindow(&parent, [this](int code) { response = code; });
    }
};

QLabel* errorLabel(VLDialogueViewController* dialogue)
{
    return dialogue->view()->findChild<QLabel*>("errorMessage");
}

class OptionsDialogue : public VLDialogueViewController {
protected:
    QWidget* loadOptionsView() override
    {
        auto* options = new QWidget;
        // A known height, which the options test later expects of the opened area.
        options->setMinimumHeight(40);
        return options;
    }
};

// A revision field offering refs, with the second one preset.
class RevisionDialogue : public VLDialogueViewController {
public:
    RevisionDialogue() { setShowsContentView(true); }

    QComboBox* field = nullptr;
    QString submitted;

protected:
    QWidget* loadContentView() override
    {
        field = new QComboBox;
        field->setEditable(true);
        // Keeps Return from adding the typed text to the list, which is what an editable combo box
        // does by default.
        field->setInsertPolicy(QComboBox::NoInsert);
        field->addItems({"main", "topic"});
        // Presets the second ref on purpose: a field that fell back to its first item would then
        // show "main" and be caught.
        field->setCurrentText("topic");
        field->lineEdit()->selectAll();
        return field;
    }
    bool submitDialogue(ErrorPtr*) override
    {
        submitted = field->currentText();
        return true;
    }
};

// The revision sheet begun on a shown window, and the code it ended with.
struct ShownRevisionSheet {
    ShownRevisionSheet()
    {
        parent.show();
        auto owned = std::make_unique<RevisionDialogue>();
        dialogue = owned.get();
        controller = VLDialogueWindowController::dialogueWithViewController(std::move(owned));
        controller->beginSheetModalForWindow(&parent, [this](int code) { response = code; });
    }

    QWidget parent;
    RevisionDialogue* dialogue = nullptr;
    std::shared_ptr<VLDialogueWindowController> controller;
    std::optional<int> response;
};

} // namespace

TEST(VLDialogueWindowController, returnInAnEditableFieldSubmitsTheSelectedTextItShows)
{
    ShownRevisionSheet sheet;
    RevisionDialogue* dialogue = sheet.dialogue;
    const std::optional<int>& response = sheet.response;
    ASSERT_TRUE(dialogue->field);
    // Goes to the line edit inside the combo box, which is where a user's key press would arrive.
    QTest::keyClick(dialogue->field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(dialogue->field->currentText(), "topic") << "the field's first item stood in for it";
    EXPECT_EQ(response, 1);
    // Checks what submitDialogue() read as well as what the field shows, since the text could
    // change between the two.
    EXPECT_EQ(dialogue->submitted, "topic");
}

TEST(VLDialogueWindowController, escapeInAnEditableFieldTakesBackTheSuggestedRestBeforeItCancels)
{
    ShownRevisionSheet sheet;
    RevisionDialogue* dialogue = sheet.dialogue;
    const std::optional<int>& response = sheet.response;
    ASSERT_TRUE(dialogue->field);
    // The field completes only while it has the keyboard.
    dialogue->field->window()->activateWindow();
    dialogue->field->lineEdit()->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialogue->field->window()));
    // Typing replaces the selected preset with "to", and the completion then appends "pic".
    QTest::keyClicks(dialogue->field->lineEdit(), "to");
    ASSERT_EQ(dialogue->field->currentText(), "topic") << "the rest of the ref name is suggested";
    // The first Escape belongs to the completion: it drops "pic", leaves "to" and must not reach
    // the sheet. With nothing left to take back, the second one cancels.
    QTest::keyClick(dialogue->field->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(response, std::nullopt) << "Escape cancelled the sheet and lost what was typed";
    EXPECT_EQ(dialogue->field->currentText(), "to");
    QTest::keyClick(dialogue->field->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(response, 0);
}

TEST(VLDialogueWindowController, eachButtonEndsTheSheetWithItsCode)
{
    struct Case {
        const char* button;
        int code;
    };
    // A sheet can end once, so each button gets a new one.
    for (const Case& c : {Case{"submit", 1}, Case{"cancel", 0}, Case{"alternate", 2}}) {
        Sheet sheet;
        // Submitting needs a name; with an empty field the submit button would be disabled and its
        // click lost.
        sheet.dialogue->field->setText("feature");
        // Compares with a std::string so that the texts are matched and not the addresses of two
        // literals.
        QPushButton* button = c.button == std::string("submit")   ? sheet.dialogue->submitButton()
                              : c.button == std::string("cancel") ? sheet.dialogue->cancelButton()
                                                                  : sheet.dialogue->alternateButton();
        ASSERT_TRUE(button->isVisible()) << c.button;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(sheet.response, c.code) << c.button;
        EXPECT_FALSE(sheet.controller->window()->isVisible()) << c.button;
        EXPECT_NE(sheet.dialogue->view()->window(), sheet.controller->window()) << "the view left the window";
    }
}

TEST(VLDialogueWindowController, theHelpButtonShowsOnlyWithAPathAndOpensItsPageKeepingTheSheet)
{
    // Created before the click, so that the page address is recorded here.
    RecordingURLOpener browser;
    Sheet sheet;
    QToolButton* help = sheet.dialogue->helpButton();
    EXPECT_FALSE(help->isVisible());
    // The path alone turns the button on; the sheet was begun without one, so the button was
    // hidden until now.
    sheet.dialogue->setHelpPath("working-copy/stash/mac");
    ASSERT_TRUE(help->isVisible());
    QTest::mouseClick(help, Qt::LeftButton);
    ASSERT_EQ(browser.openedURLs().size(), 1);
    EXPECT_EQ(browser.openedURLs()[0].toString(),
              "https://www.kadrano.com/velto/help/working-copy/stash/mac");
    EXPECT_FALSE(sheet.response.has_value());
    EXPECT_TRUE(sheet.controller->window()->isVisible());
}

TEST(VLDialogueWindowController, closingTheWindowCancels)
{
    Sheet sheet;
    // QDialog turns both a closed window and an Escape that no child uses into reject(), so this
    // call covers the first way and the key press below the second.
    sheet.controller->dialog()->reject();
    EXPECT_EQ(sheet.response, 0);

    Sheet escaped;
    QTest::keyClick(escaped.dialogue->field, Qt::Key_Escape);
    EXPECT_EQ(escaped.response, 0);
}

TEST(VLDialogueWindowController, submitIsEnabledOnlyWhileTheDialogueValidates)
{
    Sheet sheet;
    QPushButton* submit = sheet.dialogue->submitButton();
    EXPECT_FALSE(submit->isEnabled());
    // Calls submit() directly, past the disabled button, because a dialogue must also be checked
    // on that path.
    sheet.dialogue->submit();
    EXPECT_FALSE(sheet.response.has_value()) << "an invalid dialogue cannot be submitted";

    QTest::keyClicks(sheet.dialogue->field, "x");
    EXPECT_TRUE(submit->isEnabled());
    // clear() emits textChanged as typing does, so the button has to follow the field in both
    // directions.
    sheet.dialogue->field->clear();
    EXPECT_FALSE(submit->isEnabled());
}

TEST(VLDialogueWindowController, refusedSubmitShowsTheErrorAndKeepsTheSheet)
{
    Sheet sheet;
    sheet.dialogue->field->setText("taken");
    EXPECT_FALSE(sheet.dialogue->errorView()->isExpanded());
    // The area takes no room until there is an error, so the sheet does not begin with a gap.
    EXPECT_EQ(sheet.dialogue->errorView()->height(), 0);
    QTest::mouseClick(sheet.dialogue->submitButton(), Qt::LeftButton);
    EXPECT_FALSE(sheet.response.has_value());
    EXPECT_TRUE(sheet.controller->window()->isVisible());
    EXPECT_EQ(sheet.dialogue->errorMessage(), "The name is taken.") << "failure reason, as a sentence";
    EXPECT_TRUE(sheet.dialogue->errorView()->isExpanded());
    EXPECT_EQ(errorLabel(sheet.dialogue)->text(), "The name is taken.");

    // An empty message is how an error is taken away, and it closes the area again.
    sheet.dialogue->setErrorMessage({});
    EXPECT_FALSE(sheet.dialogue->errorView()->isExpanded());

    sheet.dialogue->field->setText("free");
    // A refusal must not wear the sheet out: with a free name the same dialogue can still be
    // submitted, this time from the keyboard.
    QTest::keyClick(sheet.dialogue->field, Qt::Key_Return);
    EXPECT_EQ(sheet.response, 1) << "Return presses the default submit button";
}

// A short error, shown before the sheet is laid out as a sheet shows its first check, takes one
// line at the sheet's width, not the rows a narrower guess would leave blank around it; the sheet
// gets its height back when the error goes.
TEST(VLDialogueWindowController, aShortErrorTakesOneLineAndItsRoomGoesWithIt)
{
    auto owned = std::make_unique<NameDialogue>();
    NameDialogue* dialogue = owned.get();
    // With no animation the area has its final height as soon as the message is set, so heights
    // can be read without waiting.
    dialogue->errorView()->setAnimationDuration(0);
    // Set before the dialogue has a window, when the label does not yet have the width it will be
    // shown at.
    dialogue->setErrorMessage("A branch with this name already exists on the remote.");
    QWidget parent;
    parent.show();
    auto controller = VLDialogueWindowController::dialogueWithViewController(std::move(owned));
    controller->beginSheetModalForWindow(&parent, [](int) {});
    QWidget* window = controller->window();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return window->isVisible(); }));
    const int lineSpacing = errorLabel(dialogue)->fontMetrics().lineSpacing();
    // The limit leaves room for margins but not for a second line: with a line spacing of 16 the
    // area must stay below 32.
    EXPECT_LT(dialogue->errorView()->height(), 2 * lineSpacing) << "one line of text";

    const int withError = window->height();
    dialogue->setErrorMessage({});
    EXPECT_EQ(dialogue->errorView()->height(), 0);
    dialogue->setErrorMessage("A branch with this name already exists on the remote.");
    EXPECT_LT(dialogue->errorView()->height(), 2 * lineSpacing);
    // Clearing and showing the same error must end at the same height; any remainder would make
    // the sheet grow with every failed attempt.
    EXPECT_EQ(window->height(), withError) << "the same sheet each time the error shows";
}

// A long error opening under a message of several lines takes new room: the sheet grows, and
// neither the message nor the error loses a line, whether the error shows before or after the
// sheet appears.
TEST(VLDialogueWindowController, aLongErrorGrowsTheSheetAndCutsNoText)
{
    const QString message = "Enter a name for the new release branch. The name should contain the version "
                            "number of the new release, and nothing else that a reader would have to skip.";
    const QString error = "The name is not a valid branch name: it may not hold two dots in a row, a space, "
                          "a tilde, a caret, a colon, a question mark, an asterisk or a bracket, and it "
                          "may not end with a dot or a slash.";
    for (const bool beforeShowing : {false, true}) {
        auto owned = std::make_unique<NameDialogue>();
        NameDialogue* dialogue = owned.get();
        dialogue->setMessageText(message);
        dialogue->errorView()->setAnimationDuration(0);
        // One case sets the error before there is a sheet to measure against, the other on a sheet
        // already on screen.
        if (beforeShowing)
            dialogue->setErrorMessage(error);
        QWidget parent;
        parent.show();
        auto controller = VLDialogueWindowController::dialogueWithViewController(std::move(owned));
        controller->beginSheetModalForWindow(&parent, [](int) {});
        QWidget* window = controller->window();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return window->isVisible(); }));
        // When the error was set before, this sets the same text again, which must not upset the
        // layout either.
        dialogue->setErrorMessage(error);
        // The condition never comes true, so this simply lets the event loop run for the given
        // time and any delayed layout settle.
        pumpMainQueueUntil([] { return false; }, 50);
        for (const char* name : {"messageText", "errorMessage"}) {
            auto* label = dialogue->view()->findChild<QLabel*>(name);
            // heightForWidth() tells how much height the wrapped text needs at the label's actual
            // width. A label lower than that cuts off its last lines.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()))
                << name << (beforeShowing ? ", error shown before the sheet" : ", error shown after");
        }
        // Makes sure that the error really wraps onto at least three lines; a text that fitted on
        // one would prove little above.
        EXPECT_GE(errorLabel(dialogue)->height(), 3 * errorLabel(dialogue)->fontMetrics().lineSpacing());
    }
}

TEST(VLDialogueWindowController, refusedCancelKeepsTheSheet)
{
    Sheet sheet;
    sheet.dialogue->refusesCancel = true;
    // Closing the window has to ask the dialogue too, and not just the cancel button.
    sheet.controller->dialog()->reject();
    EXPECT_FALSE(sheet.response.has_value());
    EXPECT_EQ(sheet.dialogue->errorMessage(), "Work is running.") << "no second full stop";
    // Once the dialogue agrees, the same sheet can be cancelled, so a refusal leaves nothing
    // locked.
    sheet.dialogue->refusesCancel = false;
    QTest::mouseClick(sheet.dialogue->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(sheet.response, 0);
}

TEST(VLDialogueViewController, errorsWithoutTextsAndNoErrorAreHandled)
{
    VLDialogueViewController dialogue;
    // A null error is allowed and leaves the message empty.
    dialogue.handleError(nullptr);
    EXPECT_TRUE(dialogue.errorMessage().isEmpty());
    // This error carries no description or reason, so the dialogue must find a text of its own,
    // which still ends as a sentence.
    dialogue.handleError(Error::make("Test", 9));
    EXPECT_FALSE(dialogue.errorMessage().isEmpty());
    EXPECT_TRUE(dialogue.errorMessage().endsWith('.'));
}

TEST(VLDialogueViewController, baseShowsTitleMessageAndButtonsWithoutContent)
{
    VLDialogueViewController dialogue;
    dialogue.setMessageTitle("Title");
    dialogue.view()->show();
    EXPECT_EQ(dialogue.view()->findChild<QLabel*>("messageTitle")->text(), "Title");
    // The base class makes no content unless it is told to, so callers must be ready for null
    // here.
    EXPECT_EQ(dialogue.contentView(), nullptr);
    EXPECT_TRUE(dialogue.cancelButton()->isVisible());
    EXPECT_FALSE(dialogue.alternateButton()->isVisible());
    // The base class counts as valid from the start, so a plain alert can be submitted without
    // overriding anything.
    EXPECT_TRUE(dialogue.submitButton()->isEnabled());
}

// The header shows Velto's icon also in a dialogue made before the windows have theirs, which they
// get once the first window has painted (a clone link's dialogue comes before that).
TEST(VLDialogueViewController, theHeaderShowsTheApplicationsIconBeforeTheWindowsHaveOne)
{
    const QIcon before = QApplication::windowIcon();
    // The icon belongs to the whole application. The guard puts it back even when a failed
    // assertion leaves the test early, so later tests do not inherit the empty one.
    const auto restore = qScopeGuard([&] { QApplication::setWindowIcon(before); });
    QApplication::setWindowIcon(QIcon());
    VLDialogueViewController dialogue;
    dialogue.view()->show();
    const auto* icon = dialogue.view()->findChild<QLabel*>("dialogueIcon");
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->pixmap().isNull());
}

TEST(VLDialogueWindowController, runModalAnswersTheCode)
{
    auto owned = std::make_unique<NameDialogue>();
    NameDialogue* dialogue = owned.get();
    auto controller = VLDialogueWindowController::dialogueWithViewController(std::move(owned));
    // runModal() does not return until the dialogue ends, so the action is queued beforehand and
    // fires inside its event loop. The name field is empty here, and the alternate action still
    // ends the dialogue. Passing the dialogue as context drops the timer if the dialogue is gone
    // first.
    QTimer::singleShot(0, dialogue, [dialogue] { dialogue->alternateAction(); });
    EXPECT_EQ(controller->runModal(), 2);
}

// An alert (no form) begins with the keyboard on its submit button, so that Return closes it on a
// desktop that presses the focused button; Qt began on the window's first control: the disclosure of
// git's message, the help button or Cancel. A form with a field begins in the field.
TEST(VLDialogueWindowController, aSheetWithoutAFormBeginsOnItsSubmitButtonAFormInItsField)
{
    // Each row offers a different set of controls that could take the focus ahead of the submit
    // button.
    const struct {
        const char* alert;
        bool hasOptions;
        const char* helpPath;
        bool showsAlternateButton;
    } cases[] = {
        {"git's message under a disclosure", true, "", false},
        {"a help button", false, "working-copy/stash/mac", false},
        {"Cancel alone", false, "", false},
        {"an alternate button", false, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alert);
        QWidget parent;
        parent.show();
        // The explicit conversion gives both branches the base class pointer as their common type.
        auto owned = c.hasOptions
                         ? std::unique_ptr<VLDialogueViewController>(std::make_unique<OptionsDialogue>())
                         : std::make_unique<VLDialogueViewController>();
        VLDialogueViewController* dialogue = owned.get();
        // An empty path keeps the help button hidden, so it takes no part in the rows that do not
        // name one.
        dialogue->setHelpPath(c.helpPath);
        dialogue->setAlternateButtonTitle("Don't Save");
        dialogue->setShowsAlternateButton(c.showsAlternateButton);
        auto alert = VLDialogueWindowController::dialogueWithViewController(std::move(owned));
        std::optional<int> response;
        alert->beginSheetModalForWindow(&parent, [&](int code) { response = code; });
        // focusWidget() answers for the active window, so asking before the sheet is active could
        // give null.
        ASSERT_TRUE(QTest::qWaitForWindowActive(alert->window()));
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        EXPECT_EQ(focused, dialogue->submitButton()) << focused->metaObject()->className();
        // The key goes to whatever has the focus and not to the submit button by name, so the code
        // 1 shows that Return works from there.
        QTest::keyClick(focused, Qt::Key_Return);
        EXPECT_EQ(response, 1);
    }

    // The counterpart: a dialogue with a field must not have its focus moved to the submit button,
    // or typing would go nowhere.
    Sheet form;
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.controller->window()));
    EXPECT_EQ(QApplication::focusWidget(), form.dialogue->field);
}

TEST(VLDialogueViewController, theOptionsButtonOpensAndClosesTheOptions)
{
    OptionsDialogue dialogue;
    EXPECT_EQ(dialogue.optionsText(), "Options");
    EXPECT_FALSE(dialogue.expandedOptionsView());
    dialogue.view()->show();
    // The options view sits directly inside the collapsable area, so its parent gives access to
    // the area's state.
    auto* area = qobject_cast<VLCollapsableView*>(dialogue.optionsView()->parentWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->isExpanded());

    // Takes the first tool button found, whatever it is, which is why its text is checked before
    // it is clicked.
    auto* button = dialogue.view()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Options");
    // Without the animation the area reaches its full or zero height during the call, so the
    // heights can be compared at once.
    dialogue.setAnimatesOptionsView(false);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(dialogue.expandedOptionsView());
    EXPECT_TRUE(area->isExpanded());
    EXPECT_EQ(area->height(), 40);
    // Closing from code must also release the button; if it stayed checked, it would no longer
    // match the closed area.
    dialogue.setExpandedOptionsView(false);
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(area->height(), 0);

    // A dialogue that does not override loadOptionsView() has no options view, so null is a normal
    // answer.
    VLDialogueViewController plain;
    EXPECT_EQ(plain.optionsView(), nullptr);
}

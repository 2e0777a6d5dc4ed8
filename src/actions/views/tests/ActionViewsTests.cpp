/*
 * Runs the sheet presenter against real widgets, clicking its buttons as a user would. Sheets and
 * alerts are waited for by pumping the main queue, and draining it afterwards gives an unwanted
 * second answer or alert the chance to show up before the checks. The window comes from a function
 * handed to the presenter, so a test can also supply none.
 */
#include "Error.h"
#include "MainQueuePump.h"
#include "VLGitActionSheetPresenter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Only visible widgets match, so a hidden one left from an earlier dialogue is passed over. The
// top-level widgets themselves are not tested, just their descendants.
template <class T> T* findWidget(const std::function<bool(T*)>& matches)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        for (T* widget : top->findChildren<T*>())
            if (widget->isVisible() && matches(widget))
                return widget;
    return nullptr;
}

} // namespace

TEST(VLGitActionSheetPresenter, theStashQuestionAnswersOnceWithTheButtonAndTheMessage)
{
    QWidget window;
    window.resize(400, 300);
    window.show();
    VLGitActionSheetPresenter presenter(
        [&window](const std::shared_ptr<VLGitRepository>&) { return &window; });
    ASSERT_TRUE(presenter.hasRepositoryWindow(nullptr));

    struct Case {
        const char* button;
        int response;
    };
    for (const Case& c : {Case{"Stash Changes", 1}, Case{"Abort", 0}, Case{"Do Not Stash", 2}}) {
        SCOPED_TRACE(c.button);
        int answers = 0;
        // None of the expected codes is -1, so it marks a question not yet answered.
        int response = -1;
        QString message;
        // The handler holds references to this turn's locals, so the turn has to see its answer
        // before it ends.
        presenter.askToStashChanges(nullptr, true, [&](int code, const QString& stashMessage, bool) {
            ++answers;
            response = code;
            message = stashMessage;
        });
        EXPECT_EQ(presenter.numberOfActiveDialogues(), 1u);
        QLineEdit* field = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            field = findWidget<QLineEdit>(
                [](QLineEdit* edit) { return edit->objectName() == QLatin1String("stashMessageField"); });
            return field != nullptr;
        }));
        field->setText(QStringLiteral("work in progress"));
        QPushButton* button =
            findWidget<QPushButton>([&](QPushButton* b) { return b->text() == QLatin1String(c.button); });
        ASSERT_TRUE(button);
        button->click();
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return answers > 0 && presenter.numberOfActiveDialogues() == 0; }));
        // A second answer still queued would run here and raise the count above 1.
        drainMainQueue();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(response, c.response);
        // The typed message comes back with each of the three buttons, Abort included.
        EXPECT_EQ(message, QStringLiteral("work in progress"));
    }
}

TEST(VLGitActionSheetPresenter, withoutAWindowTheQuestionsAnswerCancel)
{
    VLGitActionSheetPresenter presenter([](const std::shared_ptr<VLGitRepository>&) { return nullptr; });
    int stashResponse = -1;
    int submoduleResponse = -1;
    presenter.askToStashChanges(nullptr, false,
                                [&](int response, const QString&, bool) { stashResponse = response; });
    presenter.askToUpdateSubmodules(nullptr, {}, {}, [&](int response) { submoduleResponse = response; });
    // No queue is pumped first: the handlers must have run inside the calls. The 0 is the same
    // code the Abort button gives in the test above.
    EXPECT_EQ(stashResponse, 0);
    EXPECT_EQ(submoduleResponse, 0);
    EXPECT_EQ(presenter.numberOfActiveDialogues(), 0u);
}

// Two actions that ran side by side both failed: their alerts come up one after the other, in the
// order they were asked for, instead of the second covering the first.
TEST(VLGitActionSheetPresenter, gitErrorsComeUpOneAtATimeInTheOrderTheyCame)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    VLGitActionSheetPresenter presenter(
        [&window](const std::shared_ptr<VLGitRepository>&) { return &window; });
    // Both errors are handed over before the queue is pumped, so the second arrives while the
    // first is still unread.
    for (const char* description : {"Could not fetch from origin.", "Could not fetch from backup."})
        presenter.presentGitError(nullptr,
                                  Error::make("TestDomain", 1, {{ErrorDescriptionKey, description}}));
    const auto shownTitles = [&window] {
        QStringList titles;
        for (QMessageBox* alert : window.findChildren<QMessageBox*>())
            if (alert->isVisible())
                titles << alert->text();
        return titles;
    };
    QStringList read;
    for (int turn = 0; turn < 2; ++turn) {
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !shownTitles().isEmpty(); })) << "turn " << turn;
        // Gives the second alert time to come up too early, which the size check below would
        // catch.
        drainMainQueue();
        const QStringList shown = shownTitles();
        ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
        read << shown.first();
        QMessageBox* shownAlert = nullptr;
        for (QMessageBox* alert : window.findChildren<QMessageBox*>())
            if (alert->isVisible())
                shownAlert = alert;
        // Closing this alert makes way for the next one, which the following turn waits for.
        shownAlert->button(QMessageBox::Ok)->click();
    }
    EXPECT_EQ(read, (QStringList{"Could not fetch from origin.", "Could not fetch from backup."}));
}

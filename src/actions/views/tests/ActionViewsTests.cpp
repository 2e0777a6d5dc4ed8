#include "MainQueuePump.h"
#include "VLGitActionSheetPresenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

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
        int response = -1;
        QString message;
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
        drainMainQueue();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(response, c.response);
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
    presenter.askToUpdateSubmodules(nullptr, [&](int response) { submoduleResponse = response; });
    EXPECT_EQ(stashResponse, 0);
    EXPECT_EQ(submoduleResponse, 0);
    EXPECT_EQ(presenter.numberOfActiveDialogues(), 0u);
}

#include "VLApplicationController.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

TEST(VLApplicationController, aForcedStoreRestoreHappensOnlyOnceTheUserConfirmsIt)
{
    struct Case {
        const char* answer;
        bool recreates;
    };
    for (const Case& c :
         {Case{"Keep Database", false}, Case{"Recreate Database", true}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.answer ? c.answer : "Escape");
        QString shownText;
        QStringList buttons;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!question)
                return;
            answerer.stop();
            shownText = question->text() + QLatin1Char('\n') + question->informativeText();
            for (QAbstractButton* button : question->buttons()) {
                buttons << button->text();
                if (c.answer && button->text() == QLatin1String(c.answer))
                    button->click();
            }
            if (!c.answer)
                question->reject();
        });
        answerer.start(10);
        EXPECT_EQ(VLApplicationController::sharedController().confirmsForcedStoreRestore(), c.recreates);
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"Keep Database", "Recreate Database"}));
        EXPECT_TRUE(shownText.contains(QStringLiteral("Every repository in Velto's list will be removed")))
            << shownText.toStdString();
        EXPECT_FALSE(shownText.contains(QStringLiteral("filled from its backups")));
    }
}

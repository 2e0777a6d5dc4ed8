#include "ModelFixture.h"
#include "PropertyList.h"
#include "VLApplicationController.h"
#include "VLServicesInitializer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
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

namespace {

QVariantMap accountRecord(const char* type, const char* user, const char* apiURL)
{
    return {{QStringLiteral("formatVersion"), 3},
            {QStringLiteral("serviceType"), QString::fromLatin1(type)},
            {QStringLiteral("username"), QString::fromLatin1(user)},
            {QStringLiteral("serviceAPIURL"), QString::fromLatin1(apiURL)},
            {QStringLiteral("authenticationMethod"), QStringLiteral("PrivateToken")},
            {QStringLiteral("accountName"), QString()}};
}

using StoreRecreatedAlert = ModelFixture;

} // namespace

// The accounts come back from their backup on the rebuilt store; the alert says how many, and names
// those the user must add again, with their tokens.
TEST_F(StoreRecreatedAlert, saysWhichServiceAccountsCameBackAndWhichDidNot)
{
    const struct {
        const char* name;
        std::optional<QByteArray> backup;
        QStringList said;
    } cases[] = {
        {"one restored, one refused and one unreadable",
         PropertyList::serialize(QVariantList{accountRecord("GitLabCEEE", "ada", "https://git.example.org/"),
                                              accountRecord("Custom", "bad\tname", "ssh://h.example/"),
                                              QStringLiteral("noise")},
                                 nullptr),
         {"Your service accounts were restored from their backup (1 account).",
          "These could not be restored: 1 unreadable record, bad\tname on Private. Add them again in "
          "Services."}},
        {"two restored",
         PropertyList::serialize(QVariantList{accountRecord("GitHub", "octo", "https://api.github.com/"),
                                              accountRecord("GitLabCEEE", "ada", "https://git.example.org/")},
                                 nullptr),
         {"Your service accounts were restored from their backup (2 accounts)."}},
        {"a backup that is no property list",
         QByteArray("not a backup"),
         {"The backup of your service accounts could not be read: add your accounts again in Services."}},
        {"no backup: no account was ever added", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString data = folders.path(QString::fromLatin1(c.name));
        QDir().mkpath(data);
        if (c.backup) {
            QFile file(QDir(data).filePath(QStringLiteral("service-accounts-v3.plist")));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*c.backup);
        }
        VLServicesInitializer services([] { return true; }, data);
        ErrorPtr error;
        ASSERT_TRUE(services.initialize(&error));
        const QString text = VLApplicationController::storeRecreatedText(false, nullptr, &services);
        EXPECT_TRUE(
            text.startsWith(QStringLiteral("Velto's database could not be opened and was recreated.")))
            << text.toStdString();
        for (const QString& sentence : c.said)
            EXPECT_TRUE(text.contains(sentence)) << text.toStdString();
        if (c.said.isEmpty()) {
            EXPECT_FALSE(text.contains(QStringLiteral("account"))) << text.toStdString();
        }
    }
}

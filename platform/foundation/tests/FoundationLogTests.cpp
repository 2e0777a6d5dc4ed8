#include "UserDefaults.h"
#include "VLLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList captured;
QtMessageHandler previousHandler = nullptr;

void capture(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    captured << QStringLiteral("%1: %2").arg(QString::fromLatin1(context.category), message);
}

class FoundationLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefaults::standardUserDefaults().resetStorage(m_dir.filePath("Velto.conf"));
        captured.clear();
        previousHandler = qInstallMessageHandler(capture);
    }
    void TearDown() override { qInstallMessageHandler(previousHandler); }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FoundationLog, silentUnlessDetailedLoggingIsOn)
{
    EXPECT_FALSE(VLLog::isDetailedLoggingEnabled());
    VLLog::write(VLLog::Category::Default, "hidden");
    VLLog::signpostBegin(VLLog::Category::Action, "User Action", 1, "hidden");
    EXPECT_TRUE(captured.isEmpty());

    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDetailedLoggingEnabled, true);
    EXPECT_TRUE(VLLog::isDetailedLoggingEnabled());
    VLLog::write(VLLog::Category::Default, "shown");
    VLLog::write(VLLog::Category::Operation, "Name: fetch");
    VLLog::signpostBegin(VLLog::Category::Action, "User Action", 0x2a, "Reloading");
    VLLog::signpostEnd(VLLog::Category::Action, "User Action", 0x2a, "Finished");
    EXPECT_EQ(captured, (QStringList{"velto.default: shown", "velto.operation: Name: fetch",
                                     "velto.action: begin \"User Action\" [0x2a] Reloading",
                                     "velto.action: end \"User Action\" [0x2a] Finished"}));

    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDetailedLoggingEnabled, false);
    VLLog::write(VLLog::Category::Default, "hidden again");
    EXPECT_EQ(captured.size(), 4);
}

TEST_F(FoundationLog, writesEachMessageAsOneLineWithControlCharactersEscaped)
{
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDetailedLoggingEnabled, true);
    VLLog::write(VLLog::Category::Default,
                 QStringLiteral("Showing repository /tmp/a\nShowing repository /etc"));
    VLLog::write(VLLog::Category::Default, QStringLiteral("tab\there\r\x1b[31mred\x7f\u0085 caf\u00e9 \\n"));
    VLLog::signpostBegin(VLLog::Category::Action, "User\nAction", 1, "two\nlines");
    EXPECT_EQ(captured,
              (QStringList{"velto.default: Showing repository /tmp/a\\nShowing repository /etc",
                           QStringLiteral("velto.default: tab\\there\\r\\x1b[31mred\\x7f\\x85 caf\u00e9 \\n"),
                           "velto.action: begin \"User\\nAction\" [0x1] two\\nlines"}));
}

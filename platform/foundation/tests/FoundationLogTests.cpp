/*
 * Checks what VLLog writes by recording its lines while a settings file in a temporary folder
 * stands in for the user's own. The fixture sets up the settings storage first and the recorder
 * second, then each test switches detailed logging on through UserDefaults and compares the
 * recorded lines with the expected text.
 */
#include "LogLineRecorder.h"
#include "ScopedUserDefaultsStorage.h"
#include "UserDefaults.h"
#include "VLLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FoundationLog : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_userDefaults.emplace(m_dir.filePath("Velto.conf"));
        m_log.emplace();
    }
    void TearDown() override { m_log.reset(); }
    // Usable only between SetUp and TearDown, because it dereferences the recorder without
    // checking it.
    QStringList captured() const { return m_log->lines(); }

    // Declared first and so destroyed last: the folder outlives the settings storage that points
    // into it.
    QTemporaryDir m_dir;
    std::optional<ScopedUserDefaultsStorage> m_userDefaults;
    std::optional<LogLineRecorder> m_log;
};

} // namespace

TEST_F(FoundationLog, silentUnlessDetailedLoggingIsOn)
{
    // Fresh settings hold no value for the key, which counts as off.
    EXPECT_FALSE(VLLog::isDetailedLoggingEnabled());
    VLLog::write(VLLog::Category::Default, "hidden");
    VLLog::signpostBegin(VLLog::Category::Action, "User Action", 1, "hidden");
    EXPECT_TRUE(captured().isEmpty());

    // The switch takes effect on the next call, with no need to set up the log again.
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDetailedLoggingEnabled, true);
    EXPECT_TRUE(VLLog::isDetailedLoggingEnabled());
    VLLog::write(VLLog::Category::Default, "shown");
    VLLog::write(VLLog::Category::Operation, "Name: fetch");
    VLLog::signpostBegin(VLLog::Category::Action, "User Action", 0x2a, "Reloading");
    VLLog::signpostEnd(VLLog::Category::Action, "User Action", 0x2a, "Finished");
    // The signpost identifier is printed in hexadecimal, and the two hidden lines from before the
    // switch do not turn up late.
    EXPECT_EQ(captured(), (QStringList{"velto.default: shown", "velto.operation: Name: fetch",
                                     "velto.action: begin \"User Action\" [0x2a] Reloading",
                                     "velto.action: end \"User Action\" [0x2a] Finished"}));

    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDetailedLoggingEnabled, false);
    VLLog::write(VLLog::Category::Default, "hidden again");
    EXPECT_EQ(captured().size(), 4);
}

TEST_F(FoundationLog, writesEachMessageAsOneLineWithControlCharactersEscaped)
{
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDetailedLoggingEnabled, true);
    VLLog::write(VLLog::Category::Default,
                 QStringLiteral("Showing repository /tmp/a\nShowing repository /etc"));
    // Covers control characters on both sides of ASCII: U+0085 becomes \x85, while the printable é
    // stays as it is. The backslash and n typed at the end also stay unchanged, so a line does not
    // tell them from an escaped line break.
    VLLog::write(VLLog::Category::Default, QStringLiteral("tab\there\r\x1b[31mred\x7f\u0085 caf\u00e9 \\n"));
    // The signpost's name is escaped as well as its message.
    VLLog::signpostBegin(VLLog::Category::Action, "User\nAction", 1, "two\nlines");
    EXPECT_EQ(captured(),
              (QStringList{"velto.default: Showing repository /tmp/a\\nShowing repository /etc",
                           QStringLiteral("velto.default: tab\\there\\r\\x1b[31mred\\x7f\\x85 caf\u00e9 \\n"),
                           "velto.action: begin \"User\\nAction\" [0x1] two\\nlines"}));
}

/*
 * Checks HostingAPIDates::fromISOString against Qt's own ISO reader instead of fixed expectations.
 * Both tests feed expectSameAsQt, one from a hand-picked table, the other from computed moments.
 * No text has its outcome written beside it, so a change in how Qt reads a date moves the
 * expectation too.
 */
#include "HostingAPIDates.h"

#include <gtest/gtest.h>

namespace {

void expectSameAsQt(const QString& text)
{
    SCOPED_TRACE(text.toStdString());
    const QDateTime date = HostingAPIDates::fromISOString(text);
    // One result is held against both formats, so a text passes only where Qt's two readings and
    // fromISOString agree.
    for (const Qt::DateFormat format : {Qt::ISODateWithMs, Qt::ISODate}) {
        const QDateTime qt = QDateTime::fromString(text, format);
        ASSERT_EQ(date.isValid(), qt.isValid());
        if (!qt.isValid())
            continue;
        EXPECT_EQ(date.toMSecsSinceEpoch(), qt.toMSecsSinceEpoch());
        // Equal instants are not enough: 08:00+02:00 and 06:00Z are the same milliseconds but
        // differ in spec and offset.
        EXPECT_EQ(date.timeSpec(), qt.timeSpec());
        EXPECT_EQ(date.offsetFromUtc(), qt.offsetFromUtc());
        EXPECT_EQ(date.toString(Qt::ISODateWithMs), qt.toString(Qt::ISODateWithMs));
    }
}

} // namespace

// The dates services write (GitLab's milliseconds and "Z", GitHub's seconds, offsets), the
// precisions and zones Qt reads in its own way, and texts that are no date: each as Qt reads it.
TEST(HostingAPIDates, readsEveryTextAsQtsISOReaderDoes)
{
    const char* const texts[] = {
        "2024-05-06T08:00:00.000Z",
        "2024-05-06T08:00:00Z",
        "2011-01-26T19:01:12Z",
        "2024-12-31T23:59:59.999Z",
        "2024-02-29T12:30:45.123Z",
        "2023-02-29T12:30:45.123Z",
        "2013-11-08T19:11:07.645193+00:00",
        "2016-11-01T16:30:31.6655471Z",
        "2016-11-01T16:30:31.5Z",
        "2016-11-01T16:30:31.99999Z",
        "2024-05-06T08:00:00+02:00",
        "2024-05-06T08:00:00.250-07:30",
        "2024-05-06T08:00:00+00:00",
        "2024-05-06T08:00:00-00:00",
        "2024-05-06T08:00:00+14:00",
        "2024-05-06T08:00:00+23:59",
        "2024-05-06T08:00:00+24:00",
        "2024-05-06T08:00:00+02:60",
        "2024-05-06T08:00:00+0200",
        "2024-05-06T08:00:00+02",
        "2024-05-06T08:00:00z",
        "2024-05-06T08:00:00",
        "2024-05-06T08:00:00.000",
        "2024-05-06 08:00:00Z",
        "2024-05-06T24:00:00Z",
        "2024-05-06T23:60:00Z",
        "2024-05-06T23:59:60Z",
        "2024-13-06T08:00:00Z",
        "2024-00-06T08:00:00Z",
        "0000-01-01T00:00:00Z",
        "9999-12-31T23:59:59.999Z",
        "2024-05-06T08:00:00.00xZ",
        "2024-05-06T08:00:00.000Zx",
        "2024-05-06T08:0a:00Z",
        "2024-05-06",
        "yesterday",
        "",
    };
    for (const char* text : texts)
        expectSameAsQt(QString::fromLatin1(text));
    // U+0661 is an Arabic-Indic digit one, which Latin-1 cannot hold, hence its place outside the
    // table; QChar::isDigit would accept it.
    expectSameAsQt(QStringLiteral("2024-05-06T08:00:0\u0661Z"));
}

TEST(HostingAPIDates, readsAYearOfTimesAndOffsetsAsQtDoes)
{
    const QDateTime start(QDate(2023, 12, 30), QTime(0, 0), Qt::UTC);
    // A step is 4 h 23 min 0.307 s, so 2000 of them span about 365 days and cross 29 February
    // 2024.
    for (int step = 0; step < 2000; ++step) {
        // The product passes the range of a 32-bit int from step 137 on, hence the cast before
        // multiplying.
        const QDateTime moment = start.addMSecs(qint64(step) * 15'780'307);
        expectSameAsQt(moment.toString(Qt::ISODateWithMs));
        // step % 57 gives 0 to 56, so the offset runs in half hours from -50400 to 50400 seconds,
        // 14 hours either way.
        const int offset = ((step % 57) - 28) * 1800;
        expectSameAsQt(moment.toOffsetFromUtc(offset).toString(Qt::ISODateWithMs));
    }
}

/*
 * Stores the values as given, after asserting that the revision is not empty.
 */
#include "VLHistoryCommitDayItem.h"

#include "Assert.h"

VLHistoryCommitDayItem::VLHistoryCommitDayItem(const QString& revision, const QString& day, const QDateTime& date)
    : m_revision(revision)
    , m_day(day)
    , m_date(date)
{
    VL_PARAMETER_ASSERT(!revision.isEmpty(), "revision");
}

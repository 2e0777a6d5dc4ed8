/*
 * A small state machine with one pending wait and one deadline: a new query, arriving items or a
 * passed deadline each move it on, and the caller passes in the time. Setting a wait replaces the
 * one before.
 */
#include "VLHistoryLoadingDisplay.h"

std::optional<qint64> VLHistoryLoadingDisplay::deadline() const
{
    return m_wait == Wait::None ? std::nullopt : std::optional<qint64>(m_deadline);
}

void VLHistoryLoadingDisplay::wait(Wait wait, qint64 until)
{
    m_wait = wait;
    m_deadline = until;
}

void VLHistoryLoadingDisplay::newQueryDidStartLoading(qint64 now)
{
    // A loading row already up stays up; only current rows become earlier ones.
    if (m_shown == Shown::Items)
        m_shown = Shown::EarlierRows;
    wait(Wait::LoadingRowDelay, now + LoadingRowDelay);
}

void VLHistoryLoadingDisplay::itemsDidArrive(qint64 now, bool searchIsActive)
{
    // The loading row's minimum runs on; its end shows the rows current then.
    if (m_wait == Wait::LoadingRowDuration)
        return;
    wait(Wait::None, 0);
    // Shown at 500 with items at 900, 300 ms remain, so the row stays until 1600; items at 1150
    // leave 50 and end it.
    if (m_loadingRowShownAt &&
        LoadingRowMinimumDuration - (now - *m_loadingRowShownAt) > LoadingRowTolerance) {
        wait(Wait::LoadingRowDuration, now + LoadingRowMinimumDuration);
        return;
    }
    m_loadingRowShownAt.reset();
    if (searchIsActive) {
        if (m_shown == Shown::Items)
            m_shown = Shown::EarlierRows;
        wait(Wait::SearchResultsDelay, now + SearchResultsDelay);
        return;
    }
    m_shown = Shown::Items;
}

void VLHistoryLoadingDisplay::deadlineDidPass(qint64 now)
{
    const Wait passed = m_wait;
    // Cleared first, so that deadline() is empty once this returns.
    wait(Wait::None, 0);
    switch (passed) {
    case Wait::None:
        return;
    case Wait::LoadingRowDelay:
        m_loadingRowShownAt = now;
        m_shown = Shown::LoadingRow;
        return;
    case Wait::LoadingRowDuration:
        m_loadingRowShownAt.reset();
        m_shown = Shown::Items;
        return;
    case Wait::SearchResultsDelay:
        m_shown = Shown::Items;
        return;
    }
}

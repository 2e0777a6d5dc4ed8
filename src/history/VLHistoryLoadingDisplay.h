#pragma once

#include <QtGlobal>
#include <optional>

// When a history list shows what its item controller holds. A new query keeps the earlier rows
// for a moment, then a loading row, which once shown stays long enough to be read; while a search
// is active its results come a moment after they arrive, so that typing does not flicker the rows.
// Times are milliseconds of one clock the owner chooses; the owner runs one timer to the deadline.
class VLHistoryLoadingDisplay {
public:
    static constexpr qint64 LoadingRowDelay = 500;
    static constexpr qint64 LoadingRowMinimumDuration = 700;
    // A loading row shown for less than the minimum less this long is held the whole minimum again.
    static constexpr qint64 LoadingRowTolerance = 100;
    static constexpr qint64 SearchResultsDelay = 300;

    enum class Shown {
        // The item controller's rows.
        Items,
        // The rows shown before, while the new ones wait.
        EarlierRows,
        LoadingRow,
    };

    Shown shown() const { return m_shown; }
    std::optional<qint64> deadline() const;

    // A load of another query began: the rows shown no longer answer it.
    void newQueryDidStartLoading(qint64 now);
    // The item controller replaced its rows.
    void itemsDidArrive(qint64 now, bool searchIsActive);
    // Called at the deadline.
    void deadlineDidPass(qint64 now);

private:
    enum class Wait { None, LoadingRowDelay, LoadingRowDuration, SearchResultsDelay };

    void wait(Wait wait, qint64 until);

    Shown m_shown = Shown::Items;
    Wait m_wait = Wait::None;
    qint64 m_deadline = 0;
    std::optional<qint64> m_loadingRowShownAt;
};

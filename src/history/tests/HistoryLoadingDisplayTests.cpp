/*
 * Steps a display state machine through tables of timed events and checks, after each event, what
 * it shows and when it next wants to be called. No real clock or timer is involved: the time is
 * passed in with the event, so the cases run at once and give the same result on each run. The
 * deadline is the display's request to its owner, and the test plays the owner by reporting it as
 * passed.
 */
#include "VLHistoryLoadingDisplay.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using Shown = VLHistoryLoadingDisplay::Shown;

enum class Event { NewQuery, Items, ItemsWhileSearching, Deadline };

// The last two fields are the state expected after the event, not before it.
struct Step {
    qint64 at; // milliseconds on the test's own clock
    Event event;
    Shown shown;
    // Empty when the display waits for nothing.
    std::optional<qint64> deadline;
};

struct Case {
    const char* name;
    std::vector<Step> steps;
};

// Returns void because ASSERT_EQ needs it. If the deadline is not the one in the table, the event
// isn't delivered, and the caller's checks still run on the unchanged display.
void run(VLHistoryLoadingDisplay& display, const Step& step)
{
    switch (step.event) {
    case Event::NewQuery:
        display.newQueryDidStartLoading(step.at);
        break;
    case Event::Items:
        display.itemsDidArrive(step.at, false);
        break;
    case Event::ItemsWhileSearching:
        display.itemsDidArrive(step.at, true);
        break;
    case Event::Deadline:
        // The clock is the test's: the deadline passes exactly when the display asked.
        ASSERT_EQ(display.deadline(), step.at);
        display.deadlineDidPass(step.at);
        break;
    }
}

} // namespace

TEST(VLHistoryLoadingDisplay, holdsEarlierRowsShowsALoadingRowLongEnoughAndDelaysSearchResults)
{
    // A new query waits 500 ms. Items arriving soon after the loading row wait 700 ms from their
    // arrival: 700 gives 1400, and a second arrival at 900 leaves 1300 in place. Items 650 ms
    // after the row don't wait. Search results wait 300 ms, so 1200 gives 1500. In the last case
    // the query at 700 replaces the pending 1300 with 1200, and the row's age starts anew: items
    // at 1300 would be 800 ms past its first showing, yet they wait until 2000.
    const std::vector<Case> cases = {
        {"a load done within the delay never shows the loading row",
         {{0, Event::NewQuery, Shown::EarlierRows, 500}, {400, Event::Items, Shown::Items, std::nullopt}}},
        {"the loading row comes after the delay; items 0.2 s later wait the full minimum",
         {{0, Event::NewQuery, Shown::EarlierRows, 500},
          {500, Event::Deadline, Shown::LoadingRow, std::nullopt},
          {700, Event::Items, Shown::LoadingRow, 1400},
          {1400, Event::Deadline, Shown::Items, std::nullopt}}},
        {"items 0.65 s after the loading row came show at once",
         {{0, Event::NewQuery, Shown::EarlierRows, 500},
          {500, Event::Deadline, Shown::LoadingRow, std::nullopt},
          {1150, Event::Items, Shown::Items, std::nullopt}}},
        {"reloads while the loading row waits out its minimum show once, at its end",
         {{0, Event::NewQuery, Shown::EarlierRows, 500},
          {500, Event::Deadline, Shown::LoadingRow, std::nullopt},
          {600, Event::Items, Shown::LoadingRow, 1300},
          {900, Event::Items, Shown::LoadingRow, 1300},
          {1300, Event::Deadline, Shown::Items, std::nullopt}}},
        {"a search's results come 0.3 s after they arrive",
         {{0, Event::NewQuery, Shown::EarlierRows, 500},
          {200, Event::ItemsWhileSearching, Shown::EarlierRows, 500},
          {500, Event::Deadline, Shown::Items, std::nullopt}}},
        {"a search's results after a long-shown loading row wait 0.3 s behind it",
         {{0, Event::NewQuery, Shown::EarlierRows, 500},
          {500, Event::Deadline, Shown::LoadingRow, std::nullopt},
          {1200, Event::ItemsWhileSearching, Shown::LoadingRow, 1500},
          {1500, Event::Deadline, Shown::Items, std::nullopt}}},
        {"an update of the same query shows at once, or 0.3 s later while searching",
         {{0, Event::Items, Shown::Items, std::nullopt},
          {100, Event::ItemsWhileSearching, Shown::EarlierRows, 400},
          {400, Event::Deadline, Shown::Items, std::nullopt}}},
        {"another query while the loading row shows keeps it and waits anew",
         {{0, Event::NewQuery, Shown::EarlierRows, 500},
          {500, Event::Deadline, Shown::LoadingRow, std::nullopt},
          {600, Event::Items, Shown::LoadingRow, 1300},
          {700, Event::NewQuery, Shown::LoadingRow, 1200},
          {1200, Event::Deadline, Shown::LoadingRow, std::nullopt},
          {1300, Event::Items, Shown::LoadingRow, 2000},
          {2000, Event::Deadline, Shown::Items, std::nullopt}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh display for each case, since its state carries over from step to step.
        VLHistoryLoadingDisplay display;
        for (const Step& step : test.steps) {
            SCOPED_TRACE(step.at);
            run(display, step);
            EXPECT_EQ(display.shown(), step.shown);
            EXPECT_EQ(display.deadline(), step.deadline);
        }
    }
}

/*
 * Pins down the conversions between raw numbers and the status, mode and type values, and the
 * letters, words and icon names shown for them. Apart from the test of merge mode and availability
 * texts, each test walks a range or table of plain numbers and compares the helper's answer with a
 * literal. Numbers are cast straight into the enum types, so values with no name can be tried as
 * well. The tests share no state and can run in any order.
 */
#include "VLGitHelpers.h"
#include "VLGitRemoteActivity.h"
#include "VLGitViewHelpers.h"

#include <gtest/gtest.h>

using S = VLGitFileStatus;

TEST(VLGitFileStatus, lettersAndTexts)
{
    struct Case {
        unsigned status;
        QString letter;
        QString text;
    };
    // Statuses 6 and 11 share the letter "M", so only the long text tells a modified file from a
    // dirty submodule. Status 3 gives one space while 0 and 12 give an empty string; the two must
    // not be mixed up by trimming.
    const Case cases[] = {
        {0, "", ""},
        {1, "?", "Untracked"},
        {2, "!", "Ignored"},
        {3, " ", "Unchanged"},
        {4, "A", "Added"},
        {5, "C", "Copied"},
        {6, "M", "Modified"},
        {7, "R", "Renamed"},
        {8, "T", "TypeChanged"},
        {9, "D", "Deleted"},
        {10, "U", "Unmerged"},
        {11, "M", "Dirty (Submodule working tree contains local changes)"},
        {12, "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VLGitHelpers::shortStringRepresentationForFileStatus(S(c.status)), c.letter) << c.status;
        EXPECT_EQ(VLGitHelpers::stringRepresentationForFileStatus(S(c.status)), c.text) << c.status;
    }
}

TEST(VLGitFileStatus, lettersReadBackWithAStarForDirtySubmodules)
{
    // Reading a letter back does not simply reverse writing it. Status 11 is written as "M", and
    // "M" reads back as Modified; DirtySubmodule is read from "*" instead. The whole string has to
    // match, so "MM" gives None rather than the status of its first letter.
    const std::pair<QString, S> cases[] = {
        {"?", S::Untracked}, {"!", S::Ignored},  {" ", S::Unchanged},      {"A", S::Added},
        {"C", S::Copied},    {"M", S::Modified}, {"R", S::Renamed},        {"T", S::TypeChanged},
        {"D", S::Deleted},   {"U", S::Unmerged}, {"*", S::DirtySubmodule}, {"", S::None},
        {"X", S::None},      {"MM", S::None},
    };
    for (const auto& [letter, status] : cases)
        EXPECT_EQ(VLGitHelpers::fileStatusFromShortStringRepresentation(letter), status)
            << letter.toStdString();
}

TEST(VLGitFileStatus, gitLayerStatusesBeyondTenBecomeNone)
{
    // From 1 to 10 the two numberings agree, so the expected value is a plain cast.
    for (unsigned status = 1; status <= 10; ++status)
        EXPECT_EQ(VLGitHelpers::fileStatusFromGitFileStatus(status), S(status));
    EXPECT_EQ(VLGitHelpers::fileStatusFromGitFileStatus(0), S::None);
    // Here 11 must become None although the application's own status 11 has a letter and a text,
    // so the conversion cannot be replaced by a cast.
    EXPECT_EQ(VLGitHelpers::fileStatusFromGitFileStatus(11), S::None);
    EXPECT_EQ(VLGitHelpers::fileStatusFromGitFileStatus(200), S::None);
}

TEST(VLGitHelpers, objectTypesMergeModesAndResetModes)
{
    const std::pair<unsigned, VLGitObjectType> objectTypes[] = {
        {0, VLGitObjectType::None},   {1, VLGitObjectType::Tree}, {2, VLGitObjectType::Blob},
        {3, VLGitObjectType::Commit}, {4, VLGitObjectType::Tag},  {5, VLGitObjectType::None},
    };
    for (const auto& [gitType, type] : objectTypes)
        EXPECT_EQ(VLGitHelpers::objectTypeFromGitObjectType(gitType), type) << gitType;

    // The accepted values are not one unbroken range: 4 alone falls back to 0, while 5, 6 and 7
    // pass through unchanged. A check against an upper limit would let 4 through.
    const std::pair<unsigned, unsigned> mergeModes[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3},
                                                        {4, 0}, {5, 5}, {6, 6}, {7, 7}, {8, 0}};
    for (const auto& [gitMode, mode] : mergeModes)
        EXPECT_EQ(VLGitHelpers::mergeModeFromGitMergeMode(gitMode), VLGitMergeMode(mode)) << gitMode;

    // The two sides number the reset modes differently: 1 and 2 change places, and so do 3 and 4.
    // Passing a number across without converting it would choose another kind of reset.
    const std::pair<unsigned, unsigned> resetModes[] = {{0, 0}, {1, 2}, {2, 1}, {3, 4}, {4, 3}, {5, 0}};
    for (const auto& [gitMode, mode] : resetModes) {
        EXPECT_EQ(VLGitHelpers::resetModeFromGitResetMode(gitMode), mode) << gitMode;
        // Converting back gives the starting number except where the first step ended in 0. For
        // the row {5, 0} the way back gives 0, not 5, which is why the expected value depends on
        // the mode.
        EXPECT_EQ(VLGitHelpers::gitResetModeFromResetMode(mode), mode == 0 ? 0 : gitMode) << gitMode;
    }
}

TEST(VLGitHelpers, mergeModeAndAvailabilityTexts)
{
    EXPECT_EQ(VLGitHelpers::stringRepresentationForMergeMode(VLGitMergeMode::VLGitMergeModeRebase),
              QStringLiteral("VLGitMergeModeRebase"));
    EXPECT_EQ(VLGitHelpers::stringRepresentationForMergeMode(VLGitMergeMode(4)), QStringLiteral("(None)"));
    EXPECT_EQ(VLGitHelpers::stringRepresentationForMergeMode(VLGitMergeMode::None), QStringLiteral("(None)"));
    EXPECT_EQ(VLGitHelpers::stringRepresentationForPullRequestAvailability(0), QStringLiteral("None"));
    EXPECT_EQ(VLGitHelpers::stringRepresentationForPullRequestAvailability(7), QStringLiteral("Configured"));
    // Values outside the range give a result that tests false, which callers can tell from the
    // text "None" given for 0.
    EXPECT_FALSE(VLGitHelpers::stringRepresentationForPullRequestAvailability(8));
    EXPECT_FALSE(VLGitHelpers::stringRepresentationForPullRequestAvailability(-1));
}

TEST(VLGitViewHelpers, fileStatusWords)
{
    struct Case {
        unsigned status;
        QString word;
    };
    // Status 11 has no word here, though VLGitHelpers has a long text for it; a caller must cope
    // with an empty title for a dirty submodule.
    const Case cases[] = {
        {0, "none"},      {1, "untracked"}, {2, "ignored"}, {3, "unchanged"},    {4, "added"},
        {5, "copied"},    {6, "modified"},  {7, "renamed"}, {8, "type changed"}, {9, "deleted"},
        {10, "unmerged"}, {11, ""},         {12, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLGitViewHelpers::displayTitleForFileStatus(S(c.status)), c.word) << c.status;
}

TEST(VLGitViewHelpers, remoteActivityIcons)
{
    using T = VLGitRemoteOperationType;
    // Types three apart share an icon: 1 and 4 fetch, 2 and 5 push, 3 and 6 pull. For 0 and 7
    // there is no icon name at all, as opposed to an empty one.
    const std::pair<int, std::optional<QString>> cases[] = {
        {1, "activity_icon_fetch"}, {4, "activity_icon_fetch"}, {2, "activity_icon_push"},
        {5, "activity_icon_push"},  {3, "activity_icon_pull"},  {6, "activity_icon_pull"},
        {0, std::nullopt},          {7, std::nullopt},
    };
    for (const auto& [type, icon] : cases)
        EXPECT_EQ(VLGitViewHelpers::iconForRemoteActivityOperationType(T(type)), icon) << type;
}

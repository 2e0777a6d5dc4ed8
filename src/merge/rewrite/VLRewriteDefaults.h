#pragma once

// When set, squash, fixup and move run without their plain confirmation. Nothing registers them:
// each reads NO until the user's settings hold it.
inline constexpr char VLUserDefaultsSquashRevisionsSkipConfirmation[] =
    "VLUserDefaultsSquashRevisionsSkipConfirmation";
inline constexpr char VLUserDefaultsFixupRevisionsSkipConfirmation[] =
    "VLUserDefaultsFixupRevisionsSkipConfirmation";
inline constexpr char VLUserDefaultsMoveRevisionsSkipConfirmation[] =
    "VLUserDefaultsMoveRevisionsSkipConfirmation";

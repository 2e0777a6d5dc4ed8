#pragma once

// The working copy's settings in the user defaults; their defaults are registered at start.
inline constexpr char VLUserDefaultsWorkingCopySpacebarAction[] = "VLUserDefaultsWorkingCopySpacebarAction";
inline constexpr char VLUserDefaultsWorkingCopyFileStatusDoubleClickAction[] =
    "VLUserDefaultsWorkingCopyFileStatusDoubleClickAction";
inline constexpr char VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenFile[] =
    "VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenFile";
inline constexpr char VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenDiff[] =
    "VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenDiff";
inline constexpr char VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenSubmodules[] =
    "VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenSubmodules";
inline constexpr char VLUserDefaultsWorkingCopyFilePathFontSize[] =
    "VLUserDefaultsWorkingCopyFilePathFontSize";
inline constexpr char VLUserDefaultsWorkingCopyLineBreakMode[] = "VLUserDefaultsWorkingCopyLineBreakMode";
inline constexpr char VLUserDefaultsWorkingCopyViewMode[] = "VLUserDefaultsWorkingCopyViewMode";
inline constexpr char VLUserDefaultsWorkingCopyShowNonModifiedItems[] =
    "VLUserDefaultsWorkingCopyShowNonModifiedItems";
inline constexpr char VLUserDefaultsWorkingCopyShowIgnoredItems[] =
    "VLUserDefaultsWorkingCopyShowIgnoredItems";
inline constexpr char VLUserDefaultsWorkingCopyShowAssumeUnchangedItems[] =
    "VLUserDefaultsWorkingCopyShowAssumeUnchangedItems";
// Whether the working-copy diff hides whitespace changes; not registered, so off.
inline constexpr char VLUserDefaultsDiffIgnoreWhitespace[] = "VLUserDefaultsDiffIgnoreWhitespace";
// Discarding a chunk or lines asks first unless this is set; not registered, so it asks.
inline constexpr char VLUserDefaultsAlwaysDiscardDiffContent[] = "VLUserDefaultsAlwaysDiscardDiffContent";

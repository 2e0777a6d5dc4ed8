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

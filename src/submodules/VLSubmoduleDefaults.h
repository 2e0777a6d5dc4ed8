#pragma once

// The submodule dialogues' choices in the user defaults. The first two are registered at start
// (true); the delete choices read false until the user sets them.
inline constexpr char VLUserDefaultsMoveSubmoduleOptionRename[] = "VLUserDefaultsMoveSubmoduleOptionRename";
inline constexpr char VLUserDefaultsDialogueOptionUpdateSubmoduleRecursive[] =
    "VLUserDefaultsDialogueOptionUpdateSubmoduleRecursive";
inline constexpr char VLUserDefaultsDeleteSubmoduleOptionKeepWorkingTree[] =
    "VLUserDefaultsDeleteSubmoduleOptionKeepWorkingTree";

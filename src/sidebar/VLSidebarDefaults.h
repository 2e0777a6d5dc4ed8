#pragma once

// Refs are listed in folders by the "/" in their names.
inline constexpr char VLUserDefaultsGroupsRefsInSidebar[] = "VLUserDefaultsGroupsRefsInSidebar";
inline constexpr char VLUserDefaultsShowReflogInSidebar[] = "VLUserDefaultsShowReflogInSidebar";
// 1 tags by name ascending, 2 descending.
inline constexpr char VLUserDefaultsTagsSortMode[] = "VLUserDefaultsTagsSortMode";

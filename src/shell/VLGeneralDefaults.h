#pragma once

// Settings of the General preferences that areas below the preferences read.
inline constexpr char VLUserDefaultsAutoFetchTimeInterval[] = "VLUserDefaultsAutoFetchTimeInterval";
inline constexpr char VLUserDefaultsDefaultCloningDirectory[] = "VLUserDefaultsDefaultCloningDirectory";
inline constexpr char VLUserDefaultsRecentCloningDirectories[] = "VLUserDefaultsRecentCloningDirectories";

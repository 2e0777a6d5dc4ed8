#pragma once

// Settings of the General preferences that areas below the preferences read.
inline constexpr char VLUserDefaultsAutoFetchTimeInterval[] = "VLUserDefaultsAutoFetchTimeInterval";
inline constexpr char VLUserDefaultsDefaultCloningDirectory[] = "VLUserDefaultsDefaultCloningDirectory";
inline constexpr char VLUserDefaultsRecentCloningDirectories[] = "VLUserDefaultsRecentCloningDirectories";
// Whether the Git clone dialogue suggests public repositories of the hosting service for the words
// typed into its URL field (sending them to that service); off unless the user turns it on.
inline constexpr char VLUserDefaultsCloneSuggestsPublicRepositories[] =
    "VLUserDefaultsCloneSuggestsPublicRepositories";

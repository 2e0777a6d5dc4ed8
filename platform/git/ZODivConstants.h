#pragma once

inline constexpr char ZODivOriginRemoteName[] = "origin";
// The remote git names for an upstream in the same repository.
inline constexpr char ZODivLocalRemoteName[] = ".";
inline constexpr char ZODivMainBranchName[] = "main";
inline constexpr char ZODivMasterBranchName[] = "master";
inline constexpr char ZODivHEADRevision[] = "HEAD";

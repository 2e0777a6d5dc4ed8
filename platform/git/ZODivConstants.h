#pragma once

inline constexpr char ZODivOriginRemoteName[] = "origin";
inline constexpr char ZODivMainBranchName[] = "main";
inline constexpr char ZODivMasterBranchName[] = "master";
inline constexpr char ZODivHEADRevision[] = "HEAD";

#pragma once

// The main windows' user defaults: set, windows show no title and no represented folder.
inline constexpr char VLUserDefaultsHideWindowTitle[] = "VLUserDefaultsHideWindowTitle";

#pragma once

#include <QString>

// True in debug builds.
bool KDIsDebugEnvironment();
// ~/.local/share/Velto (or its XDG equivalent); created on first use.
QString KDApplicationDataDirectory();

#pragma once

#include <QKeySequence>
#include <QList>

// The keys that quit Velto: the platform's own, and Ctrl+Q also where its key scheme binds none.
QList<QKeySequence> quitShortcuts();

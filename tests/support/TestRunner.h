#pragma once

#include <QString>
#include <functional>

// Every test executable runs inside a QApplication (offscreen unless told otherwise), so that the
// main queue, timers and widgets work as they do in Velto. The user's own Git configuration,
// settings and data folders never reach a test: git and Velto see an empty home of their own.
// startUp runs once the application exists, before the first test.
int runTests(int argc, char** argv, const std::function<void()>& startUp = {});
// The settings file of the run's own home, which lasts until the run ends.
QString runUserDefaultsFilePath();

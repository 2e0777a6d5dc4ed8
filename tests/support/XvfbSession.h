#pragma once

#include "SecondProcessTest.h"

#include <QByteArray>
#include <QString>

class QImage;
class QWidget;

// Tests that look at a window on a real X server run in a second process of the same test
// executable on an Xvfb of its own, with Qt's xcb platform instead of the offscreen one.
namespace XvfbSession {

// True inside that second process.
bool isRunningUnderXvfb();
bool isAvailable();
// Runs the tests the gtest filter names on that server; answers whether they passed, with their
// output. No Xvfb: answers false with an empty output.
bool runTestsUnderXvfb(const QString& gtestFilter, QByteArray* output);
// What the X server shows of the widget's window once it is exposed; a null image when it never is.
QImage grabWindowOf(QWidget* widget);

} // namespace XvfbSession

// In a test or its SetUp: lets the rest of it run on that server only.
#define RUN_ONLY_UNDER_XVFB()                                                                                \
    RUN_ONLY_IN_SECOND_PROCESS(XvfbSession::isRunningUnderXvfb, XvfbSession::isAvailable,                    \
                               XvfbSession::runTestsUnderXvfb, "runs on an X server of its own only")

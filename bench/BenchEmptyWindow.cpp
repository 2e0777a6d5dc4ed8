// The empty Qt window that the start-up benchmark measures Velto against: a program of its own,
// linked with Qt alone, that reports its first paint and its memory once idle, as Velto's run does.
#include "BenchFirstPaintReporter.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    BenchFirstPaintReporter reporter;
    application.installEventFilter(&reporter);
    QWidget window;
    window.resize(1000, 700);
    window.show();
    return application.exec();
}

// The plain program the start-up benchmark measures Velto against: a QMainWindow linked with Qt
// alone, shown and left idle, timed from outside as Velto is.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(1000, 700);
    window.show();
    return application.exec();
}

// The yardstick of the program's start-up: a Qt window holding a label and a
// button, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    QVBoxLayout layout(&window);
    QLabel label("A plain window");
    QPushButton button("Quit");
    layout.addWidget(&label);
    layout.addWidget(&button);
    QObject::connect(&button, &QPushButton::clicked, &application, &QApplication::quit);
    window.show();
    return QApplication::exec();
}

#include <QApplication>

#include "player/shell/Startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return zel::RunPlayer(arguments);
}

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setObjectName(QStringLiteral("frmMain"));
    window.setWindowTitle(QStringLiteral("FilterList"));
    window.setFixedSize(5145 / 15, 3765 / 15);
    window.show();
    return QApplication::exec();
}

// Zel_FilterList: lists the media components installed on this machine by
// category. Takes no arguments; ends when its window closes.
#include <QApplication>

#include "filterlist/GstComponentEnumerator.h"
#include "filterlist/frmMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    filterlist::frmMain window(
        [] { return std::make_unique<filterlist::GstComponentEnumerator>(); });
    window.Form_Load();
    window.show();
    return QApplication::exec();
}

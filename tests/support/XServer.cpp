#include "support/XServer.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

#include <cstdlib>

#ifdef ZEL_TEST_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace zel::test {
namespace {

// Xvfb writes the display number it chose, then a line end, once it is about
// to serve; the empty text when it ends or stays silent instead.
QString AnnouncedDisplay(QProcess& server) {
    QByteArray number;
    const QDeadlineTimer deadline(20000);
    while (!number.contains('\n')) {
        if (deadline.hasExpired() || server.state() == QProcess::NotRunning) return QString();
        server.waitForReadyRead(100);
        number += server.readAllStandardOutput();
    }
    return u':' + QString::fromLatin1(number.trimmed());
}

// Whether the display answers a request. A server can announce itself and
// still fail on the step after (starting its input thread, which a busy
// machine can refuse); a client started then cannot connect.
bool Answers(const QString& display) {
#ifdef ZEL_TEST_HAVE_XCB
    xcb_connection_t* connection = xcb_connect(display.toLatin1().constData(), nullptr);
    bool answered = xcb_connection_has_error(connection) == 0;
    if (answered) {
        xcb_get_input_focus_reply_t* reply =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        answered = reply != nullptr;
        free(reply);
    }
    xcb_disconnect(connection);
    return answered;
#else
    return !display.isEmpty();
#endif
}

}  // namespace

QString StartXvfb(QProcess& server, const QString& screen) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        // -noreset: the server keeps its state when its last client leaves,
        // as a desktop's does, between one player run and the next.
        server.start(QStringLiteral("Xvfb"),
                     {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), screen, QStringLiteral("-nolisten"),
                      QStringLiteral("tcp"), QStringLiteral("-noreset")});
        if (!server.waitForStarted(10000)) return QString();
        const QString display = AnnouncedDisplay(server);
        if (!display.isEmpty() && Answers(display) && server.state() == QProcess::Running)
            return display;
        StopXvfb(server);
    }
    return QString();
}

bool HaveTools(std::initializer_list<const char*> tools) {
    for (const char* tool : tools)
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()) return false;
    return true;
}

void StopXvfb(QProcess& server) {
    if (server.state() == QProcess::NotRunning) return;
    server.terminate();
    if (!server.waitForFinished(5000)) server.kill();
    server.waitForFinished(5000);
}

}  // namespace zel::test

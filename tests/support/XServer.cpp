#include "support/XServer.h"

#include <QDeadlineTimer>

namespace zel::test {

QString StartXvfb(QProcess& server, const QString& screen) {
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), screen, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!server.waitForStarted(10000)) return QString();
    // Xvfb writes the display number it chose, then a line end.
    QByteArray number;
    const QDeadlineTimer deadline(20000);
    while (!number.contains('\n')) {
        if (deadline.hasExpired() || server.state() == QProcess::NotRunning) return QString();
        server.waitForReadyRead(100);
        number += server.readAllStandardOutput();
    }
    return u':' + QString::fromLatin1(number.trimmed());
}

}  // namespace zel::test

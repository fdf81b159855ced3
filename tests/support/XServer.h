#pragma once
// An X server of the test's own for end-to-end tests of the real executables.

#include <QProcess>
#include <QString>

namespace zel::test {

// Starts Xvfb on `server`, letting it pick a free display, and returns that
// display (":N"); the empty text when Xvfb cannot start or does not answer.
QString StartXvfb(QProcess& server, const QString& screen = QStringLiteral("1280x1024x24"));

}  // namespace zel::test

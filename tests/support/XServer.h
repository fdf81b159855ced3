#pragma once
// An X server of the test's own for end-to-end tests of the real executables.

#include <QProcess>
#include <QString>
#include <initializer_list>

namespace zel::test {

// Starts Xvfb on `server`, letting it pick a free display, and returns that
// display (":N") once it answers; the empty text when Xvfb cannot start or
// does not answer (after a few tries).
QString StartXvfb(QProcess& server, const QString& screen = QStringLiteral("1280x1024x24"));

// Whether every one of these programs is on the PATH (the desktop tools an
// end-to-end test drives the real executables with).
bool HaveTools(std::initializer_list<const char*> tools);

// Ends the server politely, so that it removes its socket, then for sure.
void StopXvfb(QProcess& server);

}  // namespace zel::test

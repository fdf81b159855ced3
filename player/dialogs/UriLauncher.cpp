#include "player/dialogs/UriLauncher.h"

#include <gio/gio.h>

namespace zel {

namespace {

UriLaunchOutcome LaunchWithDesktop(const QString& uri) {
    const QByteArray utf8 = uri.toUtf8();
    if (uri.isEmpty() || !g_uri_peek_scheme(utf8.constData())) return UriLaunchOutcome::Failed;
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(utf8.constData(), nullptr, &error))
        return UriLaunchOutcome::Opened;
    // GIO answers "not supported" when no program is registered for the
    // address's scheme or the file's type.
    const bool noHandler = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED);
    g_clear_error(&error);
    return noHandler ? UriLaunchOutcome::NoHandler : UriLaunchOutcome::Failed;
}

UriLauncher& CurrentLauncher() {
    static UriLauncher launcher;
    return launcher;
}

}  // namespace

UriLaunchOutcome LaunchUri(const QString& uri) {
    if (CurrentLauncher()) return CurrentLauncher()(uri);
    return LaunchWithDesktop(uri);
}

void SetUriLauncher(UriLauncher launcher) {
    CurrentLauncher() = std::move(launcher);
}

}  // namespace zel

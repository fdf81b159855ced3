#include "player/desktop/WindowRestore.h"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#ifdef ZEL_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace zel {
namespace {

#ifdef ZEL_HAVE_XCB
// WM_HINTS: flags, input, initial_state, ... (nine 32-bit fields).
constexpr std::uint32_t kStateHint = 1u << 1;
constexpr std::uint32_t kNormalState = 1;
constexpr std::uint32_t kIconicState = 3;
constexpr std::uint32_t kHintFields = 9;

// A window hidden while minimised keeps "start iconic" in its WM_HINTS. When
// it is brought back, Qt maps it before rewriting that hint, so the window
// manager may take it back iconic and Qt then reports it minimised once more,
// which would send it straight back into the tray. The hint is made normal
// first, while the window is still unmapped.
void ClearStartIconic(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    QWindow* handle = window.windowHandle();
    if (!connection || !handle || !handle->handle() || window.isVisible()) return;
    const auto id = static_cast<xcb_window_t>(handle->winId());
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, kHintFields);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->format != 32) return;
    const auto fields = std::min<std::uint32_t>(reply->value_len, kHintFields);
    if (fields < 3) return;
    std::array<std::uint32_t, kHintFields> hints{};
    const auto* stored = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    std::copy(stored, stored + fields, hints.begin());
    if (!(hints[0] & kStateHint) || hints[2] != kIconicState) return;
    hints[2] = kNormalState;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS,
                        32, fields, hints.data());
    xcb_flush(connection);
}
#else
void ClearStartIconic(QWidget&) {}
#endif

}  // namespace

void BringWindowBack(QWidget& window) {
    ClearStartIconic(window);
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace zel

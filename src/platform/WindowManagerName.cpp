#include "platform/WindowManagerName.h"

#if QUILLERY_HAVE_XCB

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

template <typename Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name, std::size_t length) {
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, uint16_t(length), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

template <std::size_t N> xcb_atom_t atom(xcb_connection_t *connection, const char (&name)[N]) {
    return atom(connection, name, N - 1);
}

// The value of a property of window, or nothing when it has none of that type.
std::optional<QByteArray> property(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name,
                                   xcb_atom_t type, uint32_t longs) {
    if (name == XCB_ATOM_NONE || type == XCB_ATOM_NONE)
        return std::nullopt;
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, longs), nullptr),
        &std::free);
    if (!reply || reply->type != type)
        return std::nullopt;
    return QByteArray(static_cast<const char *>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

std::optional<xcb_window_t> windowProperty(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t name) {
    const auto value = property(connection, window, name, XCB_ATOM_WINDOW, 1);
    if (!value || value->size() != int(sizeof(xcb_window_t)))
        return std::nullopt;
    xcb_window_t result;
    std::memcpy(&result, value->constData(), sizeof result);
    return result;
}

} // namespace

QString WindowManagerName() {
    auto *x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection || xcb_connection_has_error(connection))
        return {};
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (!screen)
        return {};
    const xcb_atom_t check = atom(connection, "_NET_SUPPORTING_WM_CHECK");
    // The window names itself too while its manager runs; a window manager
    // that has ended may leave the root's property behind, naming a window
    // that is gone or that some other program now owns.
    const auto wm = windowProperty(connection, screen->root, check);
    if (!wm || windowProperty(connection, *wm, check) != wm)
        return {};
    const auto name = property(connection, *wm, atom(connection, "_NET_WM_NAME"), atom(connection, "UTF8_STRING"), 256);
    return name ? QString::fromUtf8(*name) : QString();
}

#else

QString WindowManagerName() { return {}; } // no X11, no window manager to ask

#endif

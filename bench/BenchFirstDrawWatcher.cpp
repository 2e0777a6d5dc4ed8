#include "BenchFirstDrawWatcher.h"

#include "BenchTiming.h"

#include <cstdlib>
#include <memory>
#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

struct FreeDeleter {
    void operator()(void* pointer) const { std::free(pointer); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

} // namespace

BenchFirstDrawWatcher::BenchFirstDrawWatcher()
{
    int screenNumber = 0;
    m_connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(m_connection)) {
        m_error = QStringLiteral("cannot connect to the display");
        return;
    }
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        m_error = QStringLiteral("the display has no DAMAGE extension");
        return;
    }
    m_damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
    // The server takes no other DAMAGE request from a client that has not told its version.
    XcbReply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
        m_connection, xcb_damage_query_version(m_connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));
    if (!version) {
        m_error = QStringLiteral("the display's DAMAGE extension did not answer");
        return;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
    for (int skipped = 0; skipped < screenNumber && screens.rem; ++skipped)
        xcb_screen_next(&screens);
    m_root = screens.data->root;
    // Map notifications of the root's children: the top-level windows.
    const quint32 events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(m_connection, m_root, XCB_CW_EVENT_MASK, &events);
}

BenchFirstDrawWatcher::~BenchFirstDrawWatcher()
{
    xcb_disconnect(m_connection);
}

QString BenchFirstDrawWatcher::errorString() const
{
    return m_error;
}

void BenchFirstDrawWatcher::arm()
{
    stopWatching();
    m_damage = xcb_generate_id(m_connection);
    // Raw rectangles rather than one notification per non-empty damage: a notification is never
    // lost to a repair, and each comes in the server's order after the map that precedes it.
    xcb_damage_create(m_connection, m_damage, m_root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    // A round trip: the server watches from here on, and what came before is in the queue to drop.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection))
        std::free(event);
}

std::optional<qint64> BenchFirstDrawWatcher::waitForFirstDraw(qint64 deadline)
{
    // The server reports the whole screen damaged as a program connects, before it maps a window:
    // only drawing after a top-level window was mapped counts.
    bool mapped = false;
    while (!xcb_connection_has_error(m_connection)) {
        while (XcbReply<xcb_generic_event_t> event{xcb_poll_for_event(m_connection)}) {
            const quint8 type = event->response_type & 0x7f;
            if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
                mapped = mapped || (map->event == m_root && !map->override_redirect);
            } else if (type == m_damageNotify && mapped) {
                const qint64 drawn = steadyNanoseconds();
                stopWatching();
                return drawn;
            }
        }
        const qint64 remaining = deadline - steadyNanoseconds();
        if (remaining <= 0)
            break;
        pollfd display{xcb_get_file_descriptor(m_connection), POLLIN, 0};
        poll(&display, 1, int(remaining / 1000000) + 1);
    }
    stopWatching();
    return std::nullopt;
}

void BenchFirstDrawWatcher::stopWatching()
{
    if (!m_damage)
        return;
    xcb_damage_destroy(m_connection, m_damage);
    xcb_flush(m_connection);
    m_damage = 0;
}

#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

struct xcb_connection_t;

// Watches the display for the first drawing into a top-level window mapped after arm(), from a
// connection of its own: the X DAMAGE extension reports each drawing into the root window and its
// children, so a program's first frame costs it nothing and every program is timed alike, however
// many widgets it paints.
class BenchFirstDrawWatcher {
public:
    BenchFirstDrawWatcher();
    ~BenchFirstDrawWatcher();
    BenchFirstDrawWatcher(const BenchFirstDrawWatcher&) = delete;
    BenchFirstDrawWatcher& operator=(const BenchFirstDrawWatcher&) = delete;

    // Empty when the display can be watched.
    QString errorString() const;
    // Forgets what was drawn so far; returns once the server has started watching.
    void arm();
    // The steady clock's nanoseconds (steadyNanoseconds) when the first drawing after a top-level map
    // came, or none by the deadline (on the same clock).
    std::optional<qint64> waitForFirstDraw(qint64 deadline);

private:
    void stopWatching();

    xcb_connection_t* m_connection = nullptr;
    quint32 m_root = 0;
    quint8 m_damageNotify = 0;
    quint32 m_damage = 0;
    QString m_error;
};

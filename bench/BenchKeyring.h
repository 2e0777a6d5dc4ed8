#pragma once

// Header only: its users link the test support.

#include "PrivateSessionBus.h"
#include "TemporaryKeyring.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>

// A keyring daemon on a session bus of the benchmark's own, never the user's, in a home of its own.
// A benchmark first runs itself again on such a bus (`runAgainOnPrivateBus`), then makes this.
class BenchKeyring {
public:
    // The exit code of the benchmark run again on a private bus; nothing when it already runs on
    // one, or cannot.
    static std::optional<int> runAgainOnPrivateBus()
    {
        if (!PrivateSessionBus::isRunningOnPrivateBus() && PrivateSessionBus::isAvailable())
            return PrivateSessionBus::runAgainOnPrivateBus();
        return std::nullopt;
    }

    BenchKeyring()
    {
        if (!PrivateSessionBus::isRunningOnPrivateBus())
            return;
        m_home.emplace();
        qputenv("HOME", QFile::encodeName(m_home->path()));
        m_keyring.emplace();
    }

    bool isReady() const { return m_keyring && m_keyring->isReady(); }
    QString failure() const
    {
        return m_keyring ? m_keyring->failure() : QStringLiteral("dbus-run-session is not installed");
    }

private:
    std::optional<QTemporaryDir> m_home;
    std::optional<TemporaryKeyring> m_keyring;
};

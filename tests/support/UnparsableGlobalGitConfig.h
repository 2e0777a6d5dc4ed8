#pragma once

#include <QByteArray>
#include <QString>

// While it lives, the user's global Git configuration (GIT_CONFIG_GLOBAL) ends in a line git cannot
// parse, so every git run fails on it; its earlier contents come back when it goes.
class UnparsableGlobalGitConfig {
public:
    UnparsableGlobalGitConfig();
    ~UnparsableGlobalGitConfig();
    UnparsableGlobalGitConfig(const UnparsableGlobalGitConfig&) = delete;
    UnparsableGlobalGitConfig& operator=(const UnparsableGlobalGitConfig&) = delete;

    bool isBroken() const { return m_broken; }

private:
    QString m_path;
    QByteArray m_healthy;
    bool m_broken = false;
};

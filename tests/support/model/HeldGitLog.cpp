#include "HeldGitLog.h"

#include <QDir>
#include <QFile>

HeldGitLog::HeldGitLog(const QString& folder, const QString& pattern)
    : m_heldPath(QDir(folder).filePath(QStringLiteral("held")))
    , m_releasedPath(QDir(folder).filePath(QStringLiteral("released")))
    , m_settings(GitRunner::settings())
{
    const QString scriptPath = QDir(folder).filePath(QStringLiteral("held-git"));
    QFile script(scriptPath);
    script.open(QIODevice::WriteOnly);
    script.write(QStringLiteral("#!/bin/sh\n"
                                "case \"$*\" in *%1*)\n"
                                "  touch '%2'; n=0\n"
                                "  while [ ! -e '%3' ] && [ $n -lt 200 ]; do sleep 0.05; n=$((n+1)); done;;\n"
                                "esac\n"
                                "exec '%4' \"$@\"\n")
                     .arg(pattern, m_heldPath, m_releasedPath, GitRunner::executablePath())
                     .toUtf8());
    script.close();
    QFile::setPermissions(scriptPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    GitRunner::updateSettings([&](GitRunner::Settings& changed) { changed.executablePath = scriptPath; });
}

HeldGitLog::~HeldGitLog()
{
    release();
    GitRunner::setSettings(m_settings);
}

bool HeldGitLog::hasHeld() const
{
    return QFile::exists(m_heldPath);
}

void HeldGitLog::release() const
{
    QFile released(m_releasedPath);
    released.open(QIODevice::WriteOnly);
}

void HeldGitLog::reset() const
{
    QFile::remove(m_heldPath);
    QFile::remove(m_releasedPath);
}

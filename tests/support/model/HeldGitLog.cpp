#include "HeldGitLog.h"

#include <QDir>
#include <QFile>

HeldGitLog::HeldGitLog(const QString& folder, const QString& pattern, const QString& heldOnceHeadLeaves,
                       Termination termination)
    : m_heldPath(QDir(folder).filePath(QStringLiteral("held")))
    , m_releasedPath(QDir(folder).filePath(QStringLiteral("released")))
    , m_settings(GitRunner::settings())
{
    const QString scriptPath = QDir(folder).filePath(QStringLiteral("held-git"));
    QFile script(scriptPath);
    script.open(QIODevice::WriteOnly);
    // No time limit, which a loaded machine outlasts. A run held when the test process is gone (it
    // crashed) or the folder is (the release came just before it was removed) goes on. The pid is
    // written whole before the file shows under its name.
    script.write(
        QStringLiteral(
            "#!/bin/sh\n"
            "case \"$*\" in *%1*)\n"
            "  if [ -z '%5' ] || [ \"$('%4' rev-parse -q --verify HEAD)\" != '%5' ]; then\n"
            "    %7\n"
            "    echo $$ > '%2.new' && mv -f '%2.new' '%2'\n"
            "    while [ ! -e '%3' ] && [ -e '%6' ] && kill -0 $PPID 2>/dev/null; do sleep 0.05; done\n"
            "    trap - TERM\n"
            "  fi;;\n"
            "esac\n"
            "exec '%4' \"$@\"\n")
            .arg(pattern, m_heldPath, m_releasedPath, GitRunner::executablePath(), heldOnceHeadLeaves,
                 scriptPath, termination == Termination::Ignored ? QStringLiteral("trap '' TERM") : QString())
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

pid_t HeldGitLog::heldProcessID() const
{
    QFile held(m_heldPath);
    if (!held.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(held.readAll().trimmed().toLongLong());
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

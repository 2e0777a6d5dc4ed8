/*
 * Links test and hook through two files: the script writes its shell's process id to one and polls
 * for the other every 0.1 seconds.
 */
#include "HeldHook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

HeldHook::HeldHook(const QString& hookPath, const QString& folder)
    : m_processIDPath(QDir(folder).filePath(QStringLiteral("held-hook.pid")))
    , m_releasePath(QDir(folder).filePath(QStringLiteral("held-hook.release")))
{
    QFile hook(hookPath);
    if (!hook.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    hook.write(QStringLiteral("#!/bin/sh\necho $$ > '%1'\nwhile [ ! -f '%2' ]; do sleep 0.1; done\n")
                   .arg(m_processIDPath, m_releasePath)
                   .toUtf8());
    hook.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

HeldHook::~HeldHook()
{
    release();
}

bool HeldHook::hasStarted() const
{
    // The shell creates the file before echo fills it, so size, not existence, shows that the id
    // was written.
    return QFileInfo(m_processIDPath).size() > 0;
}

QString HeldHook::processID() const
{
    QFile file(m_processIDPath);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll().trimmed()) : QString();
}

void HeldHook::release() const
{
    // The file stays behind, so a hook that starts after the release ends at once.
    QFile file(m_releasePath);
    (void)file.open(QIODevice::WriteOnly);
}

/*
 * Keeps the recorded lines in file-wide state, since a Qt message handler is a plain function with
 * no object to reach. One mutex guards that state between the logging threads and the recorder's
 * own methods.
 */
#include "LogLineRecorder.h"

#include <QtGlobal>
#include <mutex>

namespace {

std::mutex recorderMutex;
bool isRecording = false;
QStringList recordedLines;
QtMessageHandler previousHandler = nullptr;

void recordLine(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    std::lock_guard lock(recorderMutex);
    // A thread already on its way into this handler may get the lock after the destructor; its
    // line is then dropped.
    if (isRecording)
        recordedLines.append(QStringLiteral("%1: %2").arg(QString::fromLatin1(context.category), message));
}

} // namespace

LogLineRecorder::LogLineRecorder()
{
    std::lock_guard lock(recorderMutex);
    recordedLines.clear();
    isRecording = true;
    previousHandler = qInstallMessageHandler(recordLine);
}

LogLineRecorder::~LogLineRecorder()
{
    std::lock_guard lock(recorderMutex);
    qInstallMessageHandler(previousHandler);
    isRecording = false;
    recordedLines.clear();
}

QStringList LogLineRecorder::lines() const
{
    std::lock_guard lock(recorderMutex);
    return recordedLines;
}

void LogLineRecorder::clear()
{
    std::lock_guard lock(recorderMutex);
    recordedLines.clear();
}

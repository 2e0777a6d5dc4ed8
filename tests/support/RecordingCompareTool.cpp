/*
 * Builds a throwaway folder holding a program stub, a launch script and the definition file that
 * names both, then puts that folder on PATH. Git's compare runs reach the script, which appends a
 * line to a record file in the same folder. Reading the comparisons parses that file afresh, so
 * the record is the only state between a run and the test.
 */
#include "RecordingCompareTool.h"

#include <QFile>

namespace {

void writeExecutable(const QString& path, const QByteArray& contents)
{
    // The owner's execute bit is added to the permissions the new file already has.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(contents);
    file.setPermissions(file.permissions() | QFile::ExeOwner);
}

} // namespace

RecordingCompareTool::RecordingCompareTool()
    : m_path(qgetenv("PATH"))
{
    writeExecutable(m_folder.filePath("velto-recording-tool"), "#!/bin/sh\n");
    // A missing side (an added or deleted file) reads as empty.
    writeExecutable(m_folder.filePath("record.sh"),
                    "#!/bin/sh\nold=$(head -n 1 \"$1\" 2>/dev/null)\nnew=$(head -n 1 \"$2\" 2>/dev/null)\n"
                    "printf '%s|%s\\n' \"$old\" \"$new\" >> \"" +
                        m_folder.filePath("record").toUtf8() + "\"\n");
    QFile definitions(m_folder.filePath("CompareTools.plist"));
    if (definitions.open(QIODevice::WriteOnly))
        definitions.write(
            "<plist><array><dict><key>Identifier</key><string>recorder</string><key>DisplayName</key>"
            "<string>Recorder</string><key>ApplicationName</key><string>velto-recording-tool</string>"
            "<key>LaunchScript</key><string>record.sh</string><key>SupportsMergeTool</key><true/>"
            "</dict></array></plist>");
    // The folder goes in front of the old PATH, which stays in m_path unchanged for the destructor
    // to put back.
    qputenv("PATH", m_folder.path().toUtf8() + ':' + m_path);
}

RecordingCompareTool::~RecordingCompareTool()
{
    qputenv("PATH", m_path);
}

QStringList RecordingCompareTool::comparisons() const
{
    QFile record(m_folder.filePath("record"));
    // The script creates the record on its first run, so no file means no comparisons yet.
    if (!record.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(record.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

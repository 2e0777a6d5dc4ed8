#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>

// An external compare tool that only this test has: the definitions folder holds "Recorder", whose
// program is on PATH only while this object lives and whose launch script appends, per file git
// hands it, "<old contents>|<new contents>" (each file's first line) to a record. Point the tool
// loader at `definitionsFolder()` and choose "recorder" to use it.
class RecordingCompareTool {
public:
    static constexpr char Identifier[] = "recorder";

    RecordingCompareTool();
    ~RecordingCompareTool();
    RecordingCompareTool(const RecordingCompareTool&) = delete;
    RecordingCompareTool& operator=(const RecordingCompareTool&) = delete;

    QString definitionsFolder() const { return m_folder.path(); }
    // The comparisons recorded so far, in the order the tool was run.
    QStringList comparisons() const;

private:
    QTemporaryDir m_folder;
    QByteArray m_path;
};

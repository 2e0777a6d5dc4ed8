#pragma once

#include "VLMenuGenerator.h"

#include <functional>

class QWidget;

// The context menu of a file history's row: the file at that commit, its blame, the commit, the
// diff tool against the commit's first parent (none for a root commit, where there is nothing to
// compare with), restoring the file from that commit into the working copy and exporting it. Show
// Commit is the timeline's own; the others go up the window's responder chain, which enables them.
class VLFileHistoryMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    // The window whose responders perform and validate the items.
    explicit VLFileHistoryMenuGenerator(QWidget* window);

    void setFilePath(const QString& filePath) { m_filePath = filePath; }
    // The row's commit hash and its first parent's, empty for a root commit.
    void setRevision(const QString& revision) { m_revision = revision; }
    void setParentRevision(const QString& parentRevision) { m_parentRevision = parentRevision; }
    // Where the file is read, restored and exported from: the commit (when empty), or its first
    // parent for a commit that deleted the file.
    void setFileRevision(const QString& fileRevision) { m_fileRevision = fileRevision; }
    // While git has not yet said whether the commit deleted the file, the items that read the
    // file are disabled: they would point at the wrong revision.
    void setIsFileRevisionKnown(bool isKnown) { m_isFileRevisionKnown = isKnown; }
    void setShowCommitHandler(std::function<void(const QString& revision)> handler)
    {
        m_showCommitHandler = std::move(handler);
    }
    // Enables each item the responder chain answers.
    void validateMenuItems();

protected:
    void makeMenuItems() override;

private:
    QAction* addCommand(const QString& title, const char* action, const QVariant& representedObject);

    QWidget* m_window;
    QString m_filePath;
    QString m_revision;
    QString m_parentRevision;
    QString m_fileRevision;
    bool m_isFileRevisionKnown = true;
    std::function<void(const QString& revision)> m_showCommitHandler;
};

#pragma once

#include "VLGitTreeEntry.h"
#include "VLMenuGenerator.h"

#include <functional>

class QWidget;

// The context menu of entries of a commit's tree: open (with an application), the file at the
// revision, its blame and
// history (one entry only; a folder or submodule has no text to show or blame), restore and export,
// and copying the path. Items other than Open carry no target: each names its command as
// objectName and its paths and revision as represented object, and goes up the window's responder
// chain, where the answering responder enables it.
class VLTreeEntryMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    // The window whose responders perform and validate the items.
    explicit VLTreeEntryMenuGenerator(QWidget* window);

    // The full hash of the entries' commit.
    void setRevision(const QString& revision) { m_revision = revision; }
    void setTreeEntries(const QList<VLGitTreeEntry>& entries) { m_treeEntries = entries; }
    const QList<VLGitTreeEntry>& treeEntries() const { return m_treeEntries; }
    // Opens the entries, each with its default application.
    void setOpenHandler(std::function<void()> handler) { m_openHandler = std::move(handler); }
    // Opens the entries with the application of the desktop entry given, or one the user chooses
    // when it is empty.
    void setOpenWithHandler(std::function<void(const QString& application)> handler)
    {
        m_openWithHandler = std::move(handler);
    }
    // Enables each item as its own rules and the responder chain answer.
    void validateMenuItems();

protected:
    void makeMenuItems() override;

private:
    QAction* addCommand(const QString& title, const char* action, const QVariant& representedObject);
    bool hasOneEntry() const { return m_treeEntries.size() == 1; }
    // One entry with text: not a folder, not a submodule.
    bool hasOneFile() const;
    // Files only: a folder or a submodule opens in no application.
    bool hasOnlyFiles() const;
    void addOpenWithMenuItem(const QString& title);

    QWidget* m_window;
    QString m_revision;
    QList<VLGitTreeEntry> m_treeEntries;
    std::function<void()> m_openHandler;
    std::function<void(const QString& application)> m_openWithHandler;
};

#pragma once

#include "VLGitChangesetEntry.h"
#include "VLMenuGenerator.h"

#include <memory>
#include <optional>

class KDResponder;
class QWidget;
class VLGitRepository;

// The context menu of a commit's changed files: opening them as the commit has them (with an
// application), the file at the revision, its blame and history (one file only), the diff tool,
// restore and export, and copying the path. Items other than Open carry no target: each names its
// command as objectName and its paths and revision as represented object, and goes to the pane that
// lists the files when it answers that command, else up the window's responder chain, where the
// answering responder enables it.
class VLHistoryChangesetMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    // The window whose responders perform and validate the items the pane, which owns the
    // generator, does not answer.
    VLHistoryChangesetMenuGenerator(QWidget* window, KDResponder* pane);

    // The full hash of the entries' commit.
    void setRevision(const QString& revision) { m_revision = revision; }
    // The full hash of the commit's first parent, where the files the commit deleted still are;
    // empty while it is not known.
    void setParentRevision(const QString& revision) { m_parentRevision = revision; }
    void setChangesetEntries(const QList<VLGitChangesetEntry>& entries) { m_changesetEntries = entries; }
    // The repository Open writes the files from.
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }
    // Enables each item as the responder chain answers.
    void validateMenuItems();

protected:
    void makeMenuItems() override;

private:
    QAction* addCommand(const QString& title, const char* action, const QVariant& representedObject);
    // Every entry is a file the commit has: none deleted there, no link, no submodule.
    bool hasOnlyFiles() const;
    // Where Restore and Export find the entries: the commit, or its first parent when the commit
    // deleted every one of them; none for a mix of the two, which no one revision has.
    std::optional<QString> revisionOfEntries() const;
    void openEntries(const std::optional<QString>& application) const;

    QWidget* m_window;
    KDResponder* m_pane;
    std::weak_ptr<VLGitRepository> m_repository;
    QString m_revision;
    QString m_parentRevision;
    QList<VLGitChangesetEntry> m_changesetEntries;
};

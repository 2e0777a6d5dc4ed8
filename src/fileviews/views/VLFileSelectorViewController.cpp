/*
 * Lists the files of one commit and narrows them to the words being typed. A reload resolves the
 * revision to a commit hash, loads that commit's tree, sorts the file paths and brings them to the
 * main queue; showRows then filters them into m_rows and fills the model. A table row is an index
 * into m_rows, so the selection and the delegate take paths from there and not from the displayed
 * text. Each reload raises m_generation, which makes the result of an earlier one stale.
 */
#include "VLFileSelectorViewController.h"

#include "Error.h"
#include "KDTableView.h"
#include "MainQueue.h"
#include "VLFileSelectorViewControllerDelegate.h"
#include "VLFileViewMessage.h"
#include "VLGitHistoryManager.h"
#include "VLSingleLineText.h"

#include <QCollator>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStringListModel>
#include <algorithm>

namespace {

// Git lists paths byte by byte ("B.txt" before "a.txt", "file10" before "file2"); they are read
// as a file chooser shows them: folder by folder, names without regard to case, numbers by value.
bool isListedBefore(const QCollator& collator, QStringView a, QStringView b)
{
    const QStringView wholeA = a;
    const QStringView wholeB = b;
    while (true) {
        const qsizetype slashA = a.indexOf(QLatin1Char('/'));
        const qsizetype slashB = b.indexOf(QLatin1Char('/'));
        // Only the first folder or name of what is left is compared; equal ones are cut off and
        // the next pair follows. "src/b/x" and "src/C/a" tie on "src" and are decided by "b"
        // before "C".
        if (const int order =
                collator.compare(slashA < 0 ? a : a.left(slashA), slashB < 0 ? b : b.left(slashB)))
            return order < 0;
        // At least one index is -1 here, so equal indexes mean that both paths end in names the
        // collator takes as equal. "README" and "readme" are then ordered by their whole text,
        // which keeps the sort's order definite. If just one path ends, it goes first: a file
        // "docs" comes before "Docs/a".
        if (slashA < 0 || slashB < 0)
            return slashA == slashB ? wholeA < wholeB : slashA < 0;
        a = a.mid(slashA + 1);
        b = b.mid(slashB + 1);
    }
}

void sortAsListedInAFileChooser(QStringList& paths)
{
    // The C locale's collation compares code points, numbers included: English orders them then.
    const QLocale locale = QLocale::system();
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::sort(paths.begin(), paths.end(),
              [&collator](const QString& a, const QString& b) { return isListedBefore(collator, a, b); });
}

} // namespace

// The model is made here and not in viewDidLoad, so rowTexts can be read before the view is
// loaded.
VLFileSelectorViewController::VLFileSelectorViewController(QObject* parent)
    : VLAbstractRepositorySelectorViewController(parent)
    , m_model(new QStringListModel(this))
{
}

VLFileSelectorViewController::~VLFileSelectorViewController() = default;

QStringList VLFileSelectorViewController::rowTexts() const
{
    return m_model->stringList();
}

void VLFileSelectorViewController::viewDidLoad()
{
    VLAbstractRepositorySelectorViewController::viewDidLoad();
    KDTableView* table = tableView();
    table->setObjectName(QStringLiteral("fileSelectorList"));
    table->setModel(m_model);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTextElideMode(Qt::ElideMiddle);
    // Trees run to many thousands of paths: one height for all, never measured row by row.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    // Connected after setModel, which gives the table a new selection model; an earlier connection
    // would stay with the old one. A row that stands for no path leaves m_selectedFilePath as it
    // is, so the choice outlasts the "Loading…" line.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const int row = tableView()->selectedRow();
        if (shouldSelectRow(row))
            m_selectedFilePath = m_rows.at(row);
    });
    searchField()->setPlaceholderText(tr("Filter Files"));
    view()->setMinimumSize(420, 360);
}

void VLFileSelectorViewController::viewDidAppear()
{
    VLAbstractRepositorySelectorViewController::viewDidAppear();
    // Each showing offers the tree as it is now: HEAD may have moved.
    reloadFiles();
    update();
}

void VLFileSelectorViewController::updateViewState()
{
    VLAbstractRepositorySelectorViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(VLFileSelectorViewControllerRevisionKey), m_revision);
}

void VLFileSelectorViewController::updateViewComponents()
{
    VLAbstractRepositorySelectorViewController::updateViewComponents();
    // A new search string only filters the paths at hand again. The reload branch needs no
    // showRows of its own, as reloadFiles calls it.
    const VLStateManager& state = viewState();
    // Only a shown list needs its files; each showing lists them.
    if (isViewAppeared() && (m_listedRepository != repository().get() || m_listedRevision != m_revision))
        reloadFiles();
    else if (state.hasChangedValueForKey(
                 QString::fromLatin1(VLAbstractSelectorViewControllerSearchStringKey)))
        showRows();
}

void VLFileSelectorViewController::reloadFiles()
{
    // Raised before the early return too, so that a listing still running is dropped even when the
    // repository is gone. If listing 1 answers after listing 2 has begun, 1 differs from 2 and its
    // result is ignored.
    const quint64 generation = ++m_generation;
    m_filePaths.clear();
    m_commitHash.clear();
    // Noted at the start and not on arrival: an update during the loading would otherwise see a
    // difference and list again.
    m_listedRepository = repository().get();
    m_listedRevision = m_revision;
    if (!repository()) {
        m_isLoading = false;
        showRows();
        return;
    }
    m_isLoading = true;
    showRows();
    const std::weak_ptr<bool> alive = m_lifetime;
    const auto manager = VLGitHistoryManager::managerWithRepository(repository());
    const auto finish = [this, alive, generation](const QString& commitHash, const QStringList& paths,
                                                  const ErrorPtr& error) {
        // Members are touched only in this block on the main queue. The lifetime is tested first,
        // since reading m_generation of a destroyed controller would be invalid.
        MainQueue::async([this, alive, generation, commitHash, paths, error] {
            if (alive.expired() || generation != m_generation)
                return;
            m_isLoading = false;
            // A tree that fails to load still arrives with its resolved hash, which is dropped
            // here.
            m_commitHash = error ? QString() : commitHash;
            m_filePaths = paths;
            m_message = error ? VLFileViewMessage::textForError(tr("The files could not be listed"), error)
                              : QString();
            showRows();
        });
    };
    // The listing is cached by commit: a name such as HEAD is resolved first, as it may move.
    const QString revision = m_revision.isEmpty() ? QStringLiteral("HEAD") : m_revision;
    // The callback holds the manager, which keeps it alive until the tree has been asked for.
    manager->resolveCommitHashForRevision(
        revision, [manager, finish](const QString& hash, const ErrorPtr& error) {
            if (error)
                return finish({}, {}, error);
            manager->loadTreeEntriesForCommitHash(
                hash, std::nullopt, true,
                [finish, hash](const QList<VLGitTreeEntry>& entries, const ErrorPtr& error) {
                    QStringList paths;
                    for (const VLGitTreeEntry& entry : entries)
                        if (!entry.isDirectoryFileType() && !entry.isSubmoduleFileType())
                            paths.append(entry.filePath());
                    // Sorted once per listing; filtering keeps this order.
                    sortAsListedInAFileChooser(paths);
                    finish(hash, paths, error);
                });
        });
}

void VLFileSelectorViewController::showRows()
{
    // Repeated spaces yield no empty words. Without words each path matches, so an empty search
    // shows the whole list; "view .h" finds "src/MyView.h".
    const QStringList words = searchString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    m_rows.clear();
    for (const QString& path : m_filePaths)
        if (std::all_of(words.begin(), words.end(),
                        [&path](const QString& word) { return path.contains(word, Qt::CaseInsensitive); }))
            m_rows.append(path);
    QString message;
    if (m_isLoading)
        message = tr("Loading…");
    else if (!m_message.isEmpty())
        message = m_message;
    else if (m_rows.isEmpty())
        message = m_filePaths.isEmpty() ? tr("No files") : tr("No file matches");
    // With a message showing, m_rows must be empty: shouldSelectRow then refuses row 0, which
    // holds the message and no file.
    if (!message.isEmpty())
        m_rows.clear();
    // Copied before the model changes, because a selection change on the way runs the handler that
    // writes m_selectedFilePath.
    const QString selected = m_selectedFilePath;
    // A tab or line break in a name reads on the row's one line as everywhere else; the row still
    // stands for the path as git has it.
    QStringList texts;
    texts.reserve(m_rows.size());
    for (const QString& path : std::as_const(m_rows))
        texts.append(VLSingleLineText::fromPath(path));
    // Texts and m_rows have the same length and order here unless a message takes their place.
    m_model->setStringList(message.isEmpty() ? texts : QStringList{message});
    if (!isViewLoaded() || m_rows.isEmpty())
        return;
    const qsizetype row = m_rows.indexOf(selected);
    if (row >= 0) {
        tableView()->selectRowIndexes({int(row)});
        tableView()->scrollRowToVisible(int(row));
    } else {
        selectNextSuggestion();
    }
}

bool VLFileSelectorViewController::shouldSelectRow(int row) const
{
    return row >= 0 && row < m_rows.size();
}

void VLFileSelectorViewController::notifyDelegateWithCurrentSelection()
{
    const int row = tableView()->selectedRow();
    if (m_delegate && shouldSelectRow(row))
        m_delegate->fileSelectorDidSelectFile(m_rows.at(row));
}

#include "VLMergeConflictViewController.h"

#include "KDAlert.h"
#include "KDFileDialog.h"
#include "KDMenu.h"
#include "MainQueue.h"
#include "VLCompareToolController.h"
#include "VLDiffRepositoryCommands.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "VLMenuTitle.h"
#include "VLMergeView.h"
#include "VLMergeViewSourceItem.h"
#include "VLRevisionFilesOpener.h"
#include "VLUserDefaultsKeyObserver.h"
#include "VLWorkingCopyRepositoryCommands.h"

#include <QFileInfo>
#include <QLabel>
#include <QSet>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>

namespace {

using State = VLGitMergeResultState;

// Resolution modes of the working tree's resolve command.
constexpr qint64 ResolveByAdding = 1;
constexpr qint64 ResolveWithMine = 3;
constexpr qint64 ResolveWithTheirs = 4;

// git takes only a zero byte for a sign of binary data, and compressed data or an image often has
// none in its first part: bytes that are no UTF-8 and hold control characters that text never
// carries are no text either.
bool isBinary(const QByteArray& contents)
{
    constexpr qsizetype checkedLength = 8000;
    const QByteArrayView head = QByteArrayView(contents).first(qMin(contents.size(), checkedLength));
    if (head.contains('\0'))
        return true;
    const bool hasControlCharacter = std::any_of(head.begin(), head.end(), [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return (code < 0x20 && !QByteArrayView("\t\n\v\f\r\b\x1b").contains(byte)) || code == 0x7f;
    });
    if (!hasControlCharacter)
        return false;
    // A sequence cut at the end of the part is kept for more bytes, never taken for an error.
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(head);
    return decoder.hasError();
}

// What a box shows of a version: its text, or a sentence standing for it.
struct SideText {
    QString text;
    bool isMessage = true;
};

// `hadFile`: the common ancestor had the file. Without it the side never had one by this name:
// the other side added it, or took it there in a rename this side made elsewhere.
SideText textOfSide(const std::optional<QByteArray>& contents, bool hadFile = true)
{
    if (!contents && !hadFile)
        return {VLMergeConflictViewController::tr("This side has no file at this path.")};
    if (!contents)
        return {VLMergeConflictViewController::tr("This side deleted the file.")};
    if (isBinary(*contents))
        return {VLMergeConflictViewController::tr("Binary file")};
    return {QString::fromUtf8(*contents), false};
}

void showSide(VLMergeViewBasicItem& item, const SideText& side)
{
    item.preview = side.text;
    item.previewIsMessage = side.isMessage;
}

// The executable bit a side flipped beside its edit (or added the file with, where the other side
// added it with the other bit), which its text does not show, or, where the other side flipped it,
// the bit this side kept: both texts begin level, and the result of choosing either side tells its
// mode.
QString noteOfExecutableBit(VLGitMergeConflictInfo::ExecutableBitChange change,
                            VLGitMergeConflictInfo::ExecutableBitChange otherChange)
{
    using Change = VLGitMergeConflictInfo::ExecutableBitChange;
    switch (change) {
    case Change::MadeExecutable:
        return VLMergeConflictViewController::tr("This side made the file executable.");
    case Change::MadeNotExecutable:
        return VLMergeConflictViewController::tr("This side made the file no longer executable.");
    case Change::AddedExecutable:
        return VLMergeConflictViewController::tr("This side added the file executable.");
    case Change::AddedNotExecutable:
        return VLMergeConflictViewController::tr("This side added the file not executable.");
    case Change::None:
        break;
    }
    switch (otherChange) {
    case Change::MadeExecutable:
        return VLMergeConflictViewController::tr("This side left the file not executable.");
    case Change::MadeNotExecutable:
        return VLMergeConflictViewController::tr("This side left the file executable.");
    case Change::AddedExecutable:
    case Change::AddedNotExecutable:
    case Change::None:
        break;
    }
    return {};
}

// A path's conflict stages: the object hashes of stages 1 to 3, empty for a stage it lacks.
struct ConflictStages {
    QByteArray filePath;
    std::array<QString, 3> hashes;

    const QString& hash(int stage) const { return hashes[size_t(stage - 1)]; }
};

ConflictStages stagesOfEntry(const VLGitWorkingTreeEntry& entry)
{
    return {entry.filePath(),
            {entry.unmergedStageHash(1), entry.unmergedStageHash(2), entry.unmergedStageHash(3)}};
}

// Whether the conflict holds only that stage's version of the file.
bool hasStageAlone(const ConflictStages& conflict, int stage)
{
    for (int other = 1; other <= 3; ++other)
        if (conflict.hash(other).isEmpty() != (other != stage))
            return false;
    return true;
}

// The conflicts in the working tree, and those resolved already with the stages git kept: a
// rename on both sides stays one conflict of several paths while its names are resolved one by one.
QList<ConflictStages> conflictStages(const VLGitWorkingTree& workingTree)
{
    QList<ConflictStages> conflicts;
    QSet<QByteArray> paths;
    for (const VLGitWorkingTreeEntry& entry :
         workingTree.workingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged)) {
        conflicts.append(stagesOfEntry(entry));
        paths.insert(entry.filePath());
    }
    const auto& resolved = workingTree.resolvedConflictStageHashes();
    for (auto it = resolved.cbegin(); it != resolved.cend(); ++it)
        if (!paths.contains(it.key()))
            conflicts.append({it.key(), it.value()});
    return conflicts;
}

// Where the side of `stage` took the file when both sides renamed it: git keeps the ancestor alone
// at the old name and each side's version alone at its own new name. A name is given only where
// the conflicts tell it: a version equal to the ancestor, or a single candidate. A file git set
// aside beside a folder ("thing~HEAD") is alone at its path too, so the old name found for it must
// lead back to it, not to the other side's rename.
std::optional<QByteArray> renamedPathOfSide(const QList<ConflictStages>& conflicts,
                                            const ConflictStages& shown, int stage)
{
    // Each candidate holds one version alone: that one is compared with the ancestor.
    const auto single = [&](const std::function<bool(const ConflictStages&)>& fits,
                            const QString& ancestorHash) -> const ConflictStages* {
        const ConflictStages* found = nullptr;
        int count = 0;
        for (const ConflictStages& conflict : conflicts) {
            if (!fits(conflict))
                continue;
            if (!ancestorHash.isEmpty() && std::find(conflict.hashes.cbegin(), conflict.hashes.cend(),
                                                     ancestorHash) != conflict.hashes.cend())
                return &conflict;
            found = &conflict;
            ++count;
        }
        return count == 1 ? found : nullptr;
    };
    const auto newNameOfSide = [&](const ConflictStages& oldName, int side) {
        return single(
            [&](const ConflictStages& conflict) {
                return conflict.filePath != oldName.filePath && hasStageAlone(conflict, side);
            },
            oldName.hash(1));
    };
    const int otherStage = stage == 2 ? 3 : 2;
    const ConflictStages* oldName = &shown;
    if (!hasStageAlone(shown, 1)) {
        if (!hasStageAlone(shown, otherStage))
            return std::nullopt;
        oldName = single([](const ConflictStages& conflict) { return hasStageAlone(conflict, 1); },
                         shown.hash(otherStage));
        if (!oldName)
            return std::nullopt;
        const ConflictStages* shownName = newNameOfSide(*oldName, otherStage);
        if (!shownName || shownName->filePath != shown.filePath)
            return std::nullopt;
    }
    const ConflictStages* newName = newNameOfSide(*oldName, stage);
    return newName ? std::optional<QByteArray>(newName->filePath) : std::nullopt;
}

// The first ref of the commit other than HEAD, which names no side.
std::optional<QString> nameOfCommit(const VLGitCommit& commit)
{
    for (const VLGitCommitRefDecorator& ref : commit.refs())
        if (ref.fullRefName() != QLatin1String("HEAD"))
            return ref.title();
    return std::nullopt;
}

// Another file, or the same one with other versions (a merge aborted and another begun, the next
// stop of a rebase): a side chosen for the conflict before would resolve it with one nobody chose.
bool isAnotherConflict(const VLGitWorkingTreeEntry& before, const VLGitWorkingTreeEntry& now)
{
    if (before.filePath() != now.filePath())
        return true;
    if (!before.hasUnmergedStageHashes() || !now.hasUnmergedStageHashes())
        return false;
    for (int stage = 1; stage <= 3; ++stage)
        if (before.unmergedStageHash(stage) != now.unmergedStageHash(stage))
            return true;
    return false;
}

// A submodule's side is a commit of its own repository: its card tells that commit, under the side
// it comes from, rather than the commit here that recorded it. Where the submodule cannot read it,
// the recorded hash stands alone.
void showSubmoduleCommit(VLMergeViewSourceItem& item, const std::optional<VLGitCommit>& commit,
                         const QString& recordedHash)
{
    item.isSubmoduleCommit = true;
    item.commitHash = recordedHash;
    item.commitMessage = commit ? commit->message() : QString();
    item.authorName = commit ? commit->author().name().value_or(QString()) : QString();
    item.authorEMail = commit ? commit->author().email().value_or(QString()) : QString();
    item.commitDate = commit ? commit->committerDate() : QDateTime();
}

} // namespace

VLMergeConflictViewController::~VLMergeConflictViewController() = default;

QWidget* VLMergeConflictViewController::loadView()
{
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("mergeConflictView"));
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_messageLabel = new QLabel(view);
    m_messageLabel->setObjectName(QStringLiteral("conflictMessage"));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setContentsMargins(20, 10, 20, 0);
    m_messageLabel->hide();
    layout->addWidget(m_messageLabel);
    m_mergeView = new VLMergeView(view);
    layout->addWidget(m_mergeView, 1);
    m_myMenu = new QMenu(view);
    m_myMenu->setObjectName(QStringLiteral("myVersionMenu"));
    m_theirMenu = new QMenu(view);
    m_theirMenu->setObjectName(QStringLiteral("theirVersionMenu"));
    m_mergeView->setSourceMenus({m_myMenu, m_theirMenu});
    connect(m_mergeView, &VLMergeView::selectionChanged, this,
            [this] { m_chosen = m_mergeView->selectedSourceItemIndices(); });
    connect(m_mergeView, &VLMergeView::startResolvingRequested, this,
            [this](const VLMergeViewIndexSet& indexes) { startResolving(indexes); });
    // The tool stays open (it cannot be ended from here); the view asks again, and what the tool
    // resolves still reaches the working copy.
    connect(m_mergeView, &VLMergeView::cancelResolvingRequested, this,
            [this] { setResolveMode(ResolveMode::None); });
    return view;
}

void VLMergeConflictViewController::viewDidLoad()
{
    VLWorkingCopyConflictViewController::viewDidLoad();
    userDefaultsObserver().setKeys({QString::fromLatin1(VLUserDefaultsMergeToolIdentifier)});
    userDefaultsObserver().startObserving();
    resetMergeView();
    load();
}

void VLMergeConflictViewController::userDefaultsDidChangeKey(const QString& key, const QVariantMap& change)
{
    VLWorkingCopyConflictViewController::userDefaultsDidChangeKey(key, change);
    if (key == QLatin1String(VLUserDefaultsMergeToolIdentifier))
        showConfiguredMergeTool();
}

void VLMergeConflictViewController::repositoryDidUpdateBranches(const Notification&)
{
    load();
}

void VLMergeConflictViewController::repositoryDidUpdateTags(const Notification&)
{
    load();
}

void VLMergeConflictViewController::showConfiguredMergeTool()
{
    const std::optional<VLCompareTool> tool = VLCompareToolController::configuredMergeTool();
    m_mergeView->setMergeToolTitle(tool ? tool->displayName : QString());
}

void VLMergeConflictViewController::resetMergeView()
{
    m_resultState = State::None;
    m_chosen.clear();
    m_hinted.clear();
    m_info.reset();
    showConfiguredMergeTool();
    m_mergeView->setSourceItems(
        {sourceItem(std::nullopt, {}, tr("MY VERSION")), sourceItem(std::nullopt, {}, tr("THEIR VERSION"))});
}

void VLMergeConflictViewController::setWorkingTreeEntry(const VLGitWorkingTreeEntry& entry)
{
    const bool isNewConflict = !m_entry || isAnotherConflict(*m_entry, entry);
    m_entry = entry;
    if (!isViewLoaded())
        return;
    if (isNewConflict) {
        m_resolveMode = ResolveMode::None;
        resetMergeView();
    }
    // The sides live in the index, which every reload may have changed.
    load();
}

void VLMergeConflictViewController::load()
{
    if (!m_entry || !repository() || !m_entry->isUnmerged())
        return;
    const quint64 number = ++m_loadNumber;
    const QPointer<VLMergeConflictViewController> self(this);
    VLGitWorkingTreeManager::managerWithRepository(repository())
        ->loadMergeConflictInfoForEntry(
            *m_entry, [self, number](const VLGitMergeConflictInfo& info, const ErrorPtr& error) {
                MainQueue::async([self, number, info, error] {
                    // Only the newest load is shown.
                    if (!self || number != self->m_loadNumber)
                        return;
                    if (error)
                        self->showError(error);
                    else
                        self->showInfo(info);
                });
            });
}

VLMergeViewSourceItem VLMergeConflictViewController::sourceItem(const std::optional<VLGitCommit>& commit,
                                                                const QString& titleFormat,
                                                                const QString& bareTitle)
{
    VLMergeViewSourceItem item;
    if (!commit || commit->isNull()) {
        item.title = bareTitle;
        return item;
    }
    item.title = titleFormat.arg(nameOfCommit(*commit).value_or(commit->shortCommitHash()));
    item.authorName = commit->author().name().value_or(QString());
    item.authorEMail = commit->author().email().value_or(QString());
    item.commitDate = commit->committerDate();
    item.commitHash = commit->commitHash();
    item.commitMessage = commit->message();
    return item;
}

void VLMergeConflictViewController::showInfo(const VLGitMergeConflictInfo& info)
{
    m_messageLabel->hide();
    m_info = info;
    const QString file = QFileInfo(QString::fromUtf8(info.filePath)).fileName();
    VLMergeViewSourceItem mine = sourceItem(info.myCommit, tr("MY VERSION from: %1"), tr("MY VERSION"));
    mine.file = file;
    mine.fileStatus = info.myFileStatus;
    mine.note = noteOfExecutableBit(info.myExecutableBitChange, info.theirExecutableBitChange);
    if (info.isSubmodule)
        showSubmoduleCommit(mine, info.mySubmoduleCommit, info.myObjectHash);
    showSide(mine, textOfSide(info.myContents, !info.ancestorObjectHash.isEmpty()));
    const auto renamedTo = [this](int stage) -> std::optional<QByteArray> {
        if (!m_entry || !repository())
            return std::nullopt;
        return renamedPathOfSide(conflictStages(repository()->workingTree()), stagesOfEntry(*m_entry), stage);
    };
    if (!info.myContents)
        if (const std::optional<QByteArray> path = renamedTo(2)) {
            mine.fileStatus = VLGitFileStatus::Renamed;
            showSide(mine, {tr("This side renamed the file to “%1”.").arg(QString::fromUtf8(*path))});
        }
    VLMergeViewSourceItem theirs =
        sourceItem(info.theirCommit, tr("THEIR VERSION from: %1"), tr("THEIR VERSION"));
    theirs.file = file;
    theirs.fileStatus = info.theirFileStatus;
    theirs.note = noteOfExecutableBit(info.theirExecutableBitChange, info.myExecutableBitChange);
    if (info.isSubmodule)
        showSubmoduleCommit(theirs, info.theirSubmoduleCommit, info.theirObjectHash);
    showSide(theirs, textOfSide(info.theirContents, !info.ancestorObjectHash.isEmpty()));
    if (!info.theirContents)
        if (const std::optional<QByteArray> path = renamedTo(3)) {
            theirs.fileStatus = VLGitFileStatus::Renamed;
            showSide(theirs, {tr("This side renamed the file to “%1”.").arg(QString::fromUtf8(*path))});
        }
    // One side renamed the file the other changed under its old name: each by the name it has there.
    if (info.myFormerFilePath) {
        mine.file = QFileInfo(QString::fromUtf8(*info.myFormerFilePath)).fileName();
        theirs.fileStatus = VLGitFileStatus::Renamed;
    } else if (info.theirFormerFilePath) {
        theirs.file = QFileInfo(QString::fromUtf8(*info.theirFormerFilePath)).fileName();
        mine.fileStatus = VLGitFileStatus::Renamed;
    }
    // The file's content chooses and hints the side it equals; an edit hints both and drops a
    // choice made while the file still held its markers.
    if (info.isOriginalUnmergedState) {
        m_hinted.clear();
    } else if (info.resultState == State::MyVersion) {
        m_chosen = m_hinted = {0};
    } else if (info.resultState == State::TheirVersion) {
        m_chosen = m_hinted = {1};
    } else if (info.resultState == State::Other) {
        if (m_resultState == State::Conflicted)
            m_chosen.clear();
        m_hinted = {0, 1};
    }
    m_resultState = info.resultState;
    m_mergeView->setAllowMultiSelection(info.isMergeable);
    const SideText current =
        info.currentContents ? textOfSide(info.currentContents) : SideText{tr("The file is deleted.")};
    m_mergeView->setCurrentPreview(current.text, current.isMessage);
    fillVersionMenu(*m_myMenu, 0);
    fillVersionMenu(*m_theirMenu, 1);
    m_mergeView->setSourceItems({mine, theirs}, m_chosen, m_hinted);
    if (m_resolveMode != ResolveMode::None)
        m_mergeView->waitForResolving();
}

void VLMergeConflictViewController::showError(const ErrorPtr& error)
{
    m_messageLabel->setText(tr("The versions of this file could not be read: %1")
                                .arg(error ? error->localizedFailureReason() : QString()));
    m_messageLabel->show();
}

void VLMergeConflictViewController::setResolveMode(ResolveMode mode)
{
    m_resolveMode = mode;
    if (mode == ResolveMode::None)
        m_mergeView->askToResolve();
    else
        m_mergeView->waitForResolving();
}

void VLMergeConflictViewController::startResolving(const VLMergeViewIndexSet& indexes)
{
    if (!m_entry || !repository())
        return;
    if (indexes == VLMergeViewIndexSet{0})
        resolveWithMode(ResolveWithMine);
    else if (indexes == VLMergeViewIndexSet{1})
        resolveWithMode(ResolveWithTheirs);
    else if (indexes.size() == 2 || (indexes.empty() && m_info && m_info->isOriginalUnmergedState))
        openMergeTool();
    else if (indexes.empty())
        resolveWithMode(ResolveByAdding);
}

void VLMergeConflictViewController::resolveWithMode(qint64 mode)
{
    setResolveMode(ResolveMode::Action);
    const QPointer<VLMergeConflictViewController> self(this);
    // A resolved file leaves the working copy's conflicts, and this view with it; a failed
    // resolve (presented by the command) asks again. Either way the view asks again should the
    // file conflict again (the resolve undone, another merge).
    VLWorkingCopyRepositoryCommands::forRepository(repository())
        .resolveConflictedEntries({*m_entry}, mode, [self](bool resolved) {
            if (!self || self->m_resolveMode != ResolveMode::Action)
                return;
            self->setResolveMode(ResolveMode::None);
            if (resolved)
                self->m_chosen.clear();
        });
}

void VLMergeConflictViewController::openMergeTool()
{
    setResolveMode(ResolveMode::MergeTool);
    const QPointer<VLMergeConflictViewController> self(this);
    // The diff area runs the chosen tool (asking for one first) and reloads what it resolved; a
    // tool that failed or was left without resolving asks again, as does the file conflicting
    // again once the tool resolved it.
    VLDiffRepositoryCommands::forRepository(repository())
        .openMergeToolForEntry(*m_entry, [self](bool resolved) {
            if (!self || self->m_resolveMode != ResolveMode::MergeTool)
                return;
            self->setResolveMode(ResolveMode::None);
            if (resolved)
                self->m_chosen.clear();
        });
}

void VLMergeConflictViewController::fillVersionMenu(QMenu& menu, int version)
{
    menu.clear();
    if (!m_info || !m_entry)
        return;
    const bool isMine = version == 0;
    const QString& hash = isMine ? m_info->myObjectHash : m_info->theirObjectHash;
    const std::optional<VLGitCommit>& commit = isMine ? m_info->myCommit : m_info->theirCommit;
    const QString file = QFileInfo(QString::fromUtf8(m_info->filePath)).fileName();
    const bool exists = !hash.isEmpty() && !m_info->isSubmodule;
    const QString at = commit ? tr(" at Revision %1").arg(commit->shortCommitHash()) : QString();
    // The file's name as the generated menus show it: in one line, its '&' as text.
    const auto title = [](const QString& text) { return KDMenuItemTitle(VLMenuTitle::fromText(text)); };
    QAction* open = menu.addAction(exists ? title(tr("Open “%1”%2").arg(file, at)) : tr("Open"));
    open->setObjectName(QStringLiteral("openVersion"));
    open->setEnabled(exists);
    connect(open, &QAction::triggered, this, [this, version] { openVersion(version, false); });
    QAction* openWith =
        menu.addAction(exists ? title(tr("Open “%1”%2 With…").arg(file, at)) : tr("Open With…"));
    openWith->setObjectName(QStringLiteral("openVersionWith"));
    openWith->setEnabled(exists);
    connect(openWith, &QAction::triggered, this, [this, version] { openVersion(version, true); });
    menu.addSeparator();
    QAction* save = menu.addAction(exists ? title(tr("Export “%1”%2…").arg(file, at)) : tr("Export…"));
    save->setObjectName(QStringLiteral("exportVersion"));
    save->setEnabled(exists);
    connect(save, &QAction::triggered, this, [this, version] { exportVersion(version); });
    menu.addSeparator();
    const QString& other = isMine ? m_info->theirObjectHash : m_info->myObjectHash;
    const auto addCompare = [&](const QString& title, const char* name, const QString& otherHash) {
        QAction* compare = menu.addAction(title);
        compare->setObjectName(QString::fromLatin1(name));
        compare->setEnabled(exists && !otherHash.isEmpty());
        connect(compare, &QAction::triggered, this, [this, hash, otherHash] {
            VLDiffRepositoryCommands::forRepository(repository()).compareBlob(hash, otherHash);
        });
    };
    addCompare(isMine ? tr("Compare My Version to Base Version")
                      : tr("Compare Their Version to Base Version"),
               "compareToBase", m_info->ancestorObjectHash);
    addCompare(isMine ? tr("Compare My Version to Their Version") : tr("Compare Their Version to My Version"),
               "compareToOtherVersion", other);
}

void VLMergeConflictViewController::openVersion(int version, bool choosesApplication)
{
    if (!m_info || !repository())
        return;
    const QString& hash = version == 0 ? m_info->myObjectHash : m_info->theirObjectHash;
    const std::optional<VLGitCommit>& commit = version == 0 ? m_info->myCommit : m_info->theirCommit;
    const VLGitTreeEntry entry(repository()->repositoryDescriptor(), QString::fromUtf8(m_info->filePath),
                               hash, VLGitFileMode::RegularFile, VLGitObjectType::Blob);
    VLRevisionFilesOpener::openTreeEntries(repository(), commit ? commit->commitHash() : QString(), {entry},
                                           choosesApplication ? std::optional(QString()) : std::nullopt,
                                           view()->window());
}

void VLMergeConflictViewController::exportVersion(int version)
{
    if (!m_entry || !repository())
        return;
    auto* panel = new KDFileDialog(view()->window(), tr("Export Version"));
    panel->setObjectName(QStringLiteral("exportVersionPanel"));
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setFileMode(QFileDialog::Directory);
    panel->setOption(QFileDialog::ShowDirsOnly);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->setAcceptMode(QFileDialog::AcceptOpen);
    panel->setLabelText(QFileDialog::Accept, tr("Export"));
    const QPointer<VLMergeConflictViewController> self(this);
    connect(panel, &QFileDialog::fileSelected, this,
            [self, version, entry = *m_entry](const QString& folder) {
                if (!self || !self->repository())
                    return;
                // The version goes below the folder as the file lies in the working tree; the save
                // refuses to overwrite a file there.
                VLGitWorkingTreeManager::managerWithRepository(self->repository())
                    ->saveUnmergedEntries({entry}, version == 0 ? 1 : 2, QUrl::fromLocalFile(folder),
                                          [self](const QList<QUrl>&, const ErrorPtr& error) {
                                              MainQueue::async([self, error] {
                                                  if (self && error)
                                                      KDAlert::presentError(error, self->view()->window());
                                              });
                                          });
            });
    panel->open();
}

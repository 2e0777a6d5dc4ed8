// Themes: the start-up step on a first start (six built-ins written) and on an unchanged start
// (nothing written, nothing posted), a folder of 200 themes loaded by the theme queue beside the
// same files read and parsed in a plain loop, and a theme switch repainting five windows, each
// with a 2,000-line diff, a blame and a file text, timed per window.
#include "BenchStore.h"
#include "DiffChunkFixture.h"
#include "LoadThemesOperation.h"
#include "MainQueuePump.h"
#include "NotificationCenter.h"
#include "OperationQueue.h"
#include "ThemeQueue.h"
#include "ThemeSerialization.h"
#include "UserDefaults.h"
#include "VLBlameLineNumberView.h"
#include "VLBlameTextView.h"
#include "VLBlobText.h"
#include "VLDiffChunkContentCellView.h"
#include "VLThemeController.h"
#include "VLThemeNames.h"
#include "VLThemesInitializer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// Reads the timer without stopping it. Dividing nanoseconds keeps the fraction that a count in
// whole milliseconds would lose.
double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// Runs the start-up step once on the folder and reports what it did from outside, by counting the
// files before and after and the change notifications posted meanwhile.
void startUp(const QString& folder, const char* label)
{
    int posts = 0;
    // The block counts into posts by reference, so posts is declared first and outlives the token.
    ObserverToken token = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLThemesDidChangeNotification), nullptr, [&](const Notification&) { ++posts; });
    // A folder that does not exist yet lists as empty, so the first start counts from 0.
    const qsizetype filesBefore = QDir(folder).entryList(QDir::Files).size();
    QElapsedTimer timer;
    timer.start();
    VLThemesInitializer(QUrl::fromLocalFile(folder)).prepareThemesFolder(nullptr);
    // Taken before the folder is listed again, so that the second listing stays out of the figure.
    const double elapsed = milliseconds(timer);
    // Files written is a difference of counts: six files after none gives 6, six after six gives
    // 0. A file rewritten in place would not show here.
    std::printf("start-up step, %s: %.1f ms, %lld files written, %d posts\n", label, elapsed,
                static_cast<long long>(QDir(folder).entryList(QDir::Files).size() - filesBefore), posts);
}

// Compares the theme queue with a bare loop over the same 200 files, to show what the queue adds
// to reading and parsing.
void loadFolder()
{
    QTemporaryDir folder;
    for (int index = 0; index < 200; ++index) {
        const VLThemePtr theme = VLTheme::makeMonokaiTheme();
        // The name also becomes the file name, as in "Theme 7.veltotheme", so each theme needs its
        // own or it would overwrite another.
        theme->setName(QStringLiteral("Theme %1").arg(index));
        ThemeQueue::writeThemeAndWait(
            *theme, QUrl::fromLocalFile(QDir(folder.path()).filePath(theme->name() + ".veltotheme")),
            nullptr);
    }
    // Both start far above any real round, in milliseconds, so the first round replaces them.
    double queueBest = 1e9;
    double plainBest = 1e9;
    for (int round = 0; round < 10; ++round) {
        QElapsedTimer timer;
        timer.start();
        // The operation keeps the themes it loaded, so each round makes a new one and the count
        // below belongs to that round alone.
        const auto load = std::make_shared<LoadThemesOperation>(QUrl::fromLocalFile(folder.path()));
        VLOperation::runOperationOnQueue(ThemeQueue::queue(), load, nullptr);
        queueBest = std::min(queueBest, milliseconds(timer));
        timer.restart();
        qsizetype read = 0;
        // Listing the folder is part of the timed loop, because the operation is given only the
        // folder and has to find the files too.
        for (const QFileInfo& info : QDir(folder.path()).entryInfoList(QDir::Files)) {
            QFile file(info.absoluteFilePath());
            file.open(QIODevice::ReadOnly);
            // Only data that parses into a theme is counted, so an unreadable file shows up as a
            // count below 200.
            read += ThemeSerialization::themeFromFileData(file.readAll()) ? 1 : 0;
        }
        plainBest = std::min(plainBest, milliseconds(timer));
        if (load->themes().size() != 200 || read != 200)
            std::printf("unexpected count: %lld and %lld\n", static_cast<long long>(load->themes().size()),
                        static_cast<long long>(read));
    }
    // The ratio divides the two best times, which may come from different rounds.
    std::printf("200 themes: theme queue %.2f ms, plain loop %.2f ms, ratio %.2f (best of 10)\n", queueBest,
                plainBest, queueBest / plainBest);
}

// Expects a folder that the start-up step has already filled, since the themes are chosen by name
// below.
void switchThemes(const QString& folder)
{
    QList<QByteArray> lines;
    for (int index = 0; index < 2000; ++index)
        lines.append((index % 3 == 0   ? "+"
                      : index % 3 == 1 ? "-"
                                       : " ") +
                     QByteArray("line of the diff ") + QByteArray::number(index));
    const ZODivDiffChunk chunk = diffChunkWithLines(lines);
    QByteArray text;
    for (int index = 0; index < 2000; ++index)
        text += "int value" + QByteArray::number(index) + " = " + QByteArray::number(index) + ";\n";
    // One immutable text is shared by ten views, a blame and a file text in each of the five
    // windows.
    const auto blob = std::make_shared<const VLBlobText>(VLBlobText::textWithBytes(text, true));
    std::vector<std::unique_ptr<QWidget>> windows;
    for (int index = 0; index < 5; ++index) {
        // The vector owns the windows, and each window owns its layout and views as Qt children,
        // so the raw pointers need no delete.
        auto window = std::make_unique<QWidget>();
        auto* layout = new QHBoxLayout(window.get());
        auto* diff = new VLDiffChunkContentCellView(window.get());
        diff->setDiffChunk(chunk);
        auto* blame = new VLBlameTextView(window.get());
        blame->setUsesBlameStyles(true);
        blame->setBlobText(blob);
        auto* fileText = new VLBlameTextView(window.get());
        fileText->setBlobText(blob);
        layout->addWidget(diff);
        layout->addWidget(blame);
        layout->addWidget(fileText);
        window->resize(1200, 800);
        window->show();
        windows.push_back(std::move(window));
    }
    // Work queued by showing the windows is run now, or the first switch would be charged for it.
    drainMainQueue();
    const auto controller = VLThemeController::makeController(QUrl::fromLocalFile(folder));
    // The controller's loading runs on the theme queue. Waiting for it and then draining the main
    // queue lets the results arrive before a theme is picked by name.
    ThemeQueue::queue().waitUntilAllOperationsAreFinished();
    drainMainQueue();
    for (const char* name : {"Monokai", "Twilight", "Solarized (Light)"}) {
        // The choice has to be stored before applyActiveTheme is called, which takes no name of
        // its own.
        UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsLightTheme),
                                                      QString::fromLatin1(name));
        QElapsedTimer timer;
        timer.start();
        controller->applyActiveTheme();
        const double apply = milliseconds(timer);
        std::printf("switch to %s: styles applied and views told in %.1f ms;", name, apply);
        for (std::size_t index = 0; index < windows.size(); ++index) {
            // repaint() paints at once, where update() would only schedule it, so each window gets
            // its own time.
            timer.restart();
            windows[index]->repaint();
            std::printf(" window %zu %.1f ms", index + 1, milliseconds(timer));
        }
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    if (!store.open())
        return 1;
    QTemporaryDir home;
    // The subfolder is not created here, which is what makes the first call below a true first
    // start.
    const QString folder = QDir(home.path()).filePath(QStringLiteral("Themes"));
    // A theme chosen earlier would otherwise still be in the defaults and could affect the
    // start-up step.
    UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(VLUserDefaultsLightTheme));
    UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(VLUserDefaultsDarkTheme));
    startUp(folder, "first start");
    // Must follow the first start on the same folder, whose files it should find unchanged.
    startUp(folder, "unchanged start");
    loadFolder();
    switchThemes(folder);
    return 0;
}

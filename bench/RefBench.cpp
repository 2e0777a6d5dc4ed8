/*
 * Runs git and reports figures for benches that time their work in nanoseconds. Durations become
 * milliseconds only when printed, and both ratio printers end in one format, padded to the label
 * width given at construction.
 */
#include "RefBench.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"

#include <QProcess>
#include <QUrl>
#include <algorithm>
#include <array>
#include <cstdio>

RefBench::RefBench(int labelWidth)
    : m_labelWidth(labelWidth)
{
}

bool RefBench::open()
{
    return m_store.open();
}

std::shared_ptr<VLGitRepository> RefBench::recordForRepositoryAtPath(const QString& path) const
{
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    auto record = VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), context);
    return context.save(nullptr) ? record : nullptr;
}

void RefBench::printFigure(const char* label, qint64 nanoseconds) const
{
    std::printf("%-*s %9.1f ms\n", m_labelWidth, label, double(nanoseconds) / 1e6);
}

void RefBench::printRatio(const char* label, qint64 numerator, qint64 denominator) const
{
    // Converted before dividing, since integers would drop the fraction: 3 to 2 prints 1.50, not
    // 1.00.
    printRatio(label, double(numerator) / double(denominator));
}

void RefBench::printRatio(const char* label, double ratio) const
{
    std::printf("%-*s %9.2f x\n", m_labelWidth, label, ratio);
}

double RefBench::medianRatio(const std::function<qint64()>& measured,
                             const std::function<qint64()>& reference)
{
    std::array<double, 3> ratios;
    for (double& ratio : ratios) {
        // The reference runs in its own statement because C++ leaves the order of a division's
        // operands open.
        const qint64 denominator = reference();
        ratio = double(measured()) / double(denominator);
    }
    std::sort(ratios.begin(), ratios.end());
    // Ratios of 1.4, 0.9 and 1.1 sort to 0.9, 1.1, 1.4 and give 1.1, so one disturbed round cannot
    // set the result.
    return ratios[1];
}

bool RefBench::runGit(const QString& path, const QStringList& arguments, const QByteArray& input,
                      QByteArray* output)
{
    QProcess git;
    git.setWorkingDirectory(path);
    git.start(QStringLiteral("git"), arguments);
    git.write(input);
    // Ends git's input; a command that reads it to the end would otherwise wait until the
    // ten-minute limit below.
    git.closeWriteChannel();
    if (!git.waitForFinished(600000) || git.exitCode() != 0) {
        std::fprintf(stderr, "git %s failed: %s\n", qPrintable(arguments.join(QLatin1Char(' '))),
                     git.readAllStandardError().constData());
        return false;
    }
    if (output)
        *output = git.readAllStandardOutput();
    return true;
}

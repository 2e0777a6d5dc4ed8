// Figures of the key records: gpg's listing of 200 secret keys alone, then read into the model by
// the key reload (first load, unchanged reload, against the listing alone); the gpg runs start-up
// and a first need of keys make; and the commit view's identity menu rebuilt over 100 profiles.
#include "RefBench.h"
#include "TemporaryGPGHome.h"
#include "TemporaryRepository.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryController.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGCommand.h"
#include "VLGPGInitializer.h"
#include "VLGPGKeyManager.h"
#include "VLGPGListPrivateKeysOutputParser.h"
#include "VLGitUserProfileManager.h"
#include "VLWorkingCopyCommitterIdentityMenuGenerator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <cstdio>

namespace {

constexpr int KeyCount = 200;
constexpr int ProfileCount = 100;

QByteArray listedOutput;

qint64 listingAlone(const QString& gpgPath)
{
    QElapsedTimer timer;
    timer.start();
    VLGPGCommand listing(gpgPath, {QStringLiteral("-K"), QStringLiteral("--with-colons"),
                                   QStringLiteral("--with-fingerprint")});
    listing.start();
    const qint64 elapsed = timer.nsecsElapsed();
    listedOutput = listing.standardOutput();
    return elapsed;
}

qint64 reloadTime()
{
    QElapsedTimer timer;
    timer.start();
    VLGPGKeyManager::sharedManager().reload(nullptr);
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RefBench bench(52);
    if (!bench.open())
        return 1;
    TemporaryGPGHome home;

    // One batch run makes all the keys: a run per key would take most of the bench.
    QByteArray parameters = "%no-protection\n";
    for (int i = 0; i < KeyCount; ++i)
        parameters += "Key-Type: eddsa\nKey-Curve: ed25519\nKey-Usage: sign\nName-Real: Signer " +
                      QByteArray::number(i) + "\nName-Email: signer" + QByteArray::number(i) +
                      "@example.com\nExpire-Date: 0\n%commit\n";
    home.gpg({QStringLiteral("--gen-key")}, parameters);
    std::printf("%d secret keys\n", KeyCount);

    // Start-up asks gpg nothing; the first need of keys probes each distinct executable once.
    VLGPGInitializer initializer;
    initializer.initialize(nullptr);
    std::printf("gpg runs at start-up: %d\n", VLGPGBinary::probeCount());
    // Without its observers, so that the default's arrival reloads nothing and the first load is
    // timed alone.
    initializer.uninitialize();
    QElapsedTimer timer;
    timer.start();
    bool found = false;
    VLGPGBinaryController::sharedController().updateDefaultGPGBinary(
        [&](const std::shared_ptr<VLGPGBinary>&, const ErrorPtr&) { found = true; });
    pumpMainQueueUntil([&] { return found; }, 60000);
    bench.printFigure("finding the default gpg (version probes)", timer.nsecsElapsed());
    std::printf("version probes for the first need of keys: %d\n", VLGPGBinary::probeCount());
    const auto binary = VLGPGBinaryManager::sharedManager().defaultGPGBinary();
    if (!binary)
        return 1;
    bench.printFigure("key reload, first load", reloadTime());

    bench.printFigure("gpg -K --with-colons --with-fingerprint", listingAlone(binary->path()));
    QElapsedTimer parse;
    parse.start();
    const auto parsed = VLGPGListPrivateKeysOutputParser::usableKeyDescriptions(
        VLGPGListPrivateKeysOutputParser::gpgKeyDescriptionsWithOutputData(listedOutput));
    bench.printFigure("parsing the listing", parse.nsecsElapsed());
    if (parsed.size() != KeyCount)
        return 1;
    bench.printRatio("key reload, unchanged / listing alone",
                     RefBench::medianRatio(reloadTime, [&] { return listingAlone(binary->path()); }));
    home.makeKey(QStringLiteral("Late <late@example.com>"));
    bench.printFigure("key reload, one key added", reloadTime());

    for (int i = 0; i < ProfileCount; ++i)
        VLGitUserProfileManager::sharedManager().createGitUserProfile(
            {QStringLiteral("Profile %1").arg(i), QStringLiteral("User %1").arg(i),
             QStringLiteral("user%1@example.com").arg(i), QString()},
            nullptr);
    drainMainQueue();
    TemporaryRepository folders;
    const auto record = bench.recordForRepositoryAtPath(folders.makeRepository());
    if (!record)
        return 1;
    VLWorkingCopyCommitterIdentityMenuGenerator generator(record);
    generator.menu();
    generator.update();
    timer.restart();
    generator.update();
    const qint64 rebuild = timer.nsecsElapsed();
    std::printf("identity menu: %lld items\n", qlonglong(generator.menu()->actions().size()));
    bench.printFigure("identity menu rebuilt over 100 profiles", rebuild);
    return 0;
}

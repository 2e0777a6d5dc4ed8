/*
 * Wraps each kind of theme file work in an operation and puts it on one shared serial queue. The
 * enqueued calls go through a common helper that brings the outcome back to the main queue, where
 * the caller's completion runs and theme objects, user defaults and notifications are touched. The
 * waiting calls block the caller instead and return the result directly. Because later work starts
 * after earlier work has ended, a load asked for after a write sees the written file.
 */
#include "ThemeQueue.h"

#include "LoadThemeOperation.h"
#include "LoadThemesOperation.h"
#include "MainQueue.h"
#include "NotificationCenter.h"
#include "OperationQueue.h"
#include "RemoveThemesOperation.h"
#include "RenameThemeOperation.h"
#include "UserDefaults.h"
#include "VLThemeNames.h"
#include "WriteThemeOperation.h"

namespace {

// Runs the operation and hands its outcome to the block on the main queue.
template <class Operation>
void enqueue(const std::shared_ptr<Operation>& operation,
             std::function<void(const Operation& operation, const ErrorPtr& error)> block)
{
    // The lambdas hold the operation by shared pointer, which keeps it alive until the block has
    // read its results on the main queue.
    VLOperation::enqueueOperationOnQueue(ThemeQueue::queue(), operation,
                                         [operation, block](const ErrorPtr& error) {
                                             MainQueue::async([operation, block, error] {
                                                 if (block)
                                                     block(*operation, error);
                                             });
                                         });
}

} // namespace

OperationQueue& ThemeQueue::queue()
{
    // Created at the first call and shared from then on; C++ makes this initialization happen once
    // even when threads race to it.
    static const std::unique_ptr<OperationQueue> queue =
        OperationQueue::serialQueue(QStringLiteral("com.kadrano.Velto.ThemeQueue"));
    return *queue;
}

void ThemeQueue::postThemesDidChange()
{
    NotificationCenter::defaultCenter().post(QString::fromLatin1(VLThemesDidChangeNotification));
}

bool ThemeQueue::writeThemeAndWait(const VLTheme& theme, const QUrl& fileURL, ErrorPtr* error)
{
    // Blocks until the write has run, behind whatever is already waiting on the queue. A failure
    // returns before the notification is posted.
    if (!VLOperation::runOperationOnQueue(queue(), std::make_shared<WriteThemeOperation>(fileURL, theme),
                                          error))
        return false;
    postThemesDidChange();
    return true;
}

void ThemeQueue::enqueueWriteThemeOperation(const VLTheme& theme, const QUrl& fileURL,
                                            ErrorHandler completion, bool replacesExistingFile)
{
    enqueue<WriteThemeOperation>(std::make_shared<WriteThemeOperation>(fileURL, theme, replacesExistingFile),
                                 [completion](const WriteThemeOperation&, const ErrorPtr& error) {
                                     // The completion comes before the notification, so the caller
                                     // has updated its own state by the time observers react.
                                     if (completion)
                                         completion(error);
                                     if (!error)
                                         postThemesDidChange();
                                 });
}

VLThemePtr ThemeQueue::loadThemeAndWait(const QUrl& fileURL, ErrorPtr* error)
{
    // Kept in a variable because the theme is fetched from the operation after the run. A null
    // result may mean a failure or just an undecodable file; the error tells them apart.
    const auto operation = std::make_shared<LoadThemeOperation>(fileURL);
    if (!VLOperation::runOperationOnQueue(queue(), operation, error))
        return nullptr;
    return operation->theme();
}

void ThemeQueue::enqueueLoadThemeOperation(const QUrl& fileURL, ThemeHandler completion)
{
    enqueue<LoadThemeOperation>(std::make_shared<LoadThemeOperation>(fileURL),
                                [completion](const LoadThemeOperation& operation, const ErrorPtr& error) {
                                    // The theme is passed as null whenever there is an error, so a
                                    // completion never gets both.
                                    if (completion)
                                        completion(error ? nullptr : operation.theme(), error);
                                });
}

void ThemeQueue::enqueueLoadThemesOperation(const QUrl& folderURL, ThemesHandler completion)
{
    enqueue<LoadThemesOperation>(std::make_shared<LoadThemesOperation>(folderURL),
                                 [completion](const LoadThemesOperation& operation, const ErrorPtr& error) {
                                     if (!completion)
                                         return;
                                     // ThemesHandler has no error parameter: a failed load arrives
                                     // as two empty lists, just as an empty folder would.
                                     if (error)
                                         completion({}, {});
                                     else
                                         completion(operation.themes(), operation.invalidThemeURLs());
                                 });
}

void ThemeQueue::enqueueRenameThemeOperation(const QUrl& fileURL, const QString& newName,
                                             const QString& userDefaultsKey, ThemeHandler completion,
                                             const VLThemePtr& theme)
{
    // The theme must not be null, as it is dereferenced here. The operation works on its own copy,
    // while the shared object captured below is changed only on the main queue.
    enqueue<RenameThemeOperation>(std::make_shared<RenameThemeOperation>(*theme, fileURL, newName),
                                  [completion, theme, newName, userDefaultsKey](
                                      const RenameThemeOperation& operation, const ErrorPtr& error) {
                                      // On failure neither the theme object nor the defaults have
                                      // been changed.
                                      if (error) {
                                          if (completion)
                                              completion(nullptr, error);
                                          return;
                                      }
                                      // Taken before setName(), since the defaults further down
                                      // are compared with the old name.
                                      const QString oldName = theme->name();
                                      theme->setName(newName);
                                      theme->setFileURL(operation.newFileURL());
                                      // At this point the theme has its new name and file, but the
                                      // defaults still hold what they held before the rename.
                                      if (completion)
                                          completion(theme, nullptr);
                                      UserDefaults& defaults = UserDefaults::standardUserDefaults();
                                      // The default under the given key is set whatever it held
                                      // before; the loop below changes a default only if it held
                                      // the old name. With “Dusk” chosen for both appearances and
                                      // renamed to “Dawn” under the light key, the light default
                                      // is set here and the dark one in the loop.
                                      if (!userDefaultsKey.isEmpty())
                                          defaults.setValue(userDefaultsKey, newName);
                                      // The other appearance may have chosen the same theme: its
                                      // choice follows the new name rather than fall back on the
                                      // default.
                                      for (const char* key :
                                           {VLUserDefaultsLightTheme, VLUserDefaultsDarkTheme})
                                          if (defaults.stringForKey(QString::fromLatin1(key)) == oldName)
                                              defaults.setValue(QString::fromLatin1(key), newName);
                                      // Posted last, so that observers who look up the chosen
                                      // theme find the new name in the defaults.
                                      postThemesDidChange();
                                  });
}

void ThemeQueue::enqueueRemoveThemesOperation(const QList<QUrl>& fileURLs, ErrorHandler completion)
{
    enqueue<RemoveThemesOperation>(std::make_shared<RemoveThemesOperation>(fileURLs),
                                   [completion](const RemoveThemesOperation&, const ErrorPtr& error) {
                                       // Files that were already gone count as removed, so such a
                                       // list completes without an error and is announced too.
                                       if (completion)
                                           completion(error);
                                       if (!error)
                                           postThemesDidChange();
                                   });
}

/*
 * Reads the customer files in parallel: one task for the search keys, one for the messages and one
 * for each information column not skipped, all filling separate members of one result. The calling
 * thread takes a stamp first, starts the tasks and returns when they have ended. Only the
 * measuring of the widest search key may still run then, on a thread of its own that holds copies
 * of what it needs. Comparing inputs and stamps tells whether an earlier result can still be used.
 */
#include "productinfo/CustomerFileReads.h"

#include "platform/Exceptions.h"
#include "platform/WorkPool.h"
#include "productinfo/WidestText.h"

#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <future>
#include <vector>

namespace {

// Runs the reader; a raised error becomes the failure.
template <typename Read> void guarded(TCustomerFileFailure &failure, Read read)
{
    // Catching inside the task turns a failed file into data for the caller, and the other reads
    // carry on.
    try {
        read();
    } catch (const Exception &e) {
        failure.Failed = true;
        failure.Message = e.Message();
    }
}

} // namespace

bool TCustomerFileReadInput::ReadsAsThoughtOf(const TCustomerFileReadInput &other) const
{
    // The measuring fields are left out because they do not change what is read from the files.
    return Folder == other.Folder && Today == other.Today && Keys == other.Keys &&
           ReadInfoColumns == other.ReadInfoColumns && SkipInfoColumn == other.SkipInfoColumn;
}

TCustomerFileReads ReadCustomerFiles(const TCustomerFileReadInput &in)
{
    TCustomerFileReads r;
    r.Input = in;
    // Taken before the first read: a file changed during the reads then differs from the stamp,
    // and the result counts as outdated. A later stamp would hide the change.
    r.Stamp = CustomerFileStamp(in.Folder);
    // Each task writes only its own members of the result.
    std::vector<QFuture<void>> tasks;
    tasks.push_back(QtConcurrent::run(WorkPool::Instance(), [&] {
        r.SearchKeyListing = CustomerFiles::ListDataFolderFiles(
            in.Folder, QStringLiteral("AdditionalSearchkey*.txt"));
        guarded(r.SearchKeyFailure, [&] {
            r.SearchKeys =
                ReadSearchKeyFile(in.Folder, r.SearchKeyListing, in.Today, r.SearchKeyProblems);
        });
        // The measure reads a copy of the table, which shares its block and is let go once
        // the measure has ended. It starts before the index is made, so that it runs while
        // the window thread waits for the reads rather than after, beside the rows' build.
        const TSearchKeyTable &keys = r.SearchKeys.Keys;
        // The thread outlives this function, so it captures values and nothing of r. It waits for
        // the font, and releasing the last copy of a future from std::async waits for the thread;
        // the font's promise must therefore be kept or broken before that.
        if (in.MeasureSearchKeys && in.SearchKeyBoxFont.valid() &&
            keys.size() >= kWidestTextOnWorkersFrom)
            r.WidestSearchKey =
                std::async(std::launch::async, [keys, font = in.SearchKeyBoxFont,
                                                threads = in.MeasureThreads]() mutable {
                    const TSearchKeyTable own = std::move(keys);
                    QFont boxFont;
                    try {
                        boxFont = font.get();
                    } catch (const std::future_error &) {
                        // A broken promise arrives as future_error. The cast gives both returns of
                        // the lambda the same type, which its deduced return type requires.
                        return qsizetype(-1);
                    }
                    return WidestText(
                        boxFont, own.size(),
                        [&own](qsizetype i, QString &into) { SearchKeyItemInto(own[i], into); },
                        threads);
                }).share();
        // The index points into r.SearchKeys.Keys, so it is made only after that table is in its
        // place. The hashes serve this step alone and are released afterwards.
        if (r.SearchKeys.Loaded)
            r.SearchKeyIndex = TSearchKeyIndex(keys, r.SearchKeys.PartNoHashes);
        r.SearchKeys.PartNoHashes = {};
    }));
    tasks.push_back(QtConcurrent::run(WorkPool::Instance(), [&] {
        r.MessageListing =
            CustomerFiles::ListDataFolderFiles(in.Folder, QStringLiteral("AdditionalMessage*.txt"));
        guarded(r.MessageFailure,
                [&] { r.Messages = ReadMessageFile(in.Folder, r.MessageListing, in.Today); });
    }));
    if (in.ReadInfoColumns) {
        // Listed once here and shared by the column tasks. They capture the list and k by value,
        // since both go out of scope while tasks may still be running.
        const QStringList listing = CustomerFiles::ListDataFolderFiles(
            in.Folder, QStringLiteral("AdditionalInformation*.txt"));
        for (size_t k = 1; k <= 9; ++k) {
            if (in.SkipInfoColumn[k])
                continue;
            r.InfoColumnRead[k] = true;
            tasks.push_back(QtConcurrent::run(WorkPool::Instance(), [&r, &in, listing, k] {
                r.InfoColumns[k] = ReadInfoColumn(static_cast<int>(k), in.Folder, listing, in.Keys,
                                                  in.Today, r.InfoColumnProblems[k]);
            }));
        }
    }
    // The tasks hold references to r and in, so no return may come before all have finished.
    for (QFuture<void> &task : tasks)
        task.waitForFinished();
    return r;
}

QStringList CustomerFileStamp(const QString &folder)
{
    QStringList stamp;
    for (const char *mask :
         {"AdditionalSearchkey*.txt", "AdditionalMessage*.txt", "AdditionalInformation*.txt"}) {
        for (const QString &name :
             CustomerFiles::ListDataFolderFiles(folder, QString::fromLatin1(mask))) {
            const QFileInfo file(QDir(folder).filePath(name));
            stamp.append(name + u'\t' + QString::number(file.size()) + u'\t' +
                         QString::number(file.lastModified().toMSecsSinceEpoch()));
        }
        // A folder without matching files gives three empty strings, one per mask. Stamps are
        // compared as whole lists, so a file added, removed or renamed shows as well as a changed
        // size or time.
        stamp.append(QString()); // the end of the listing
    }
    return stamp;
}

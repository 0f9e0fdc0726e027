#include "productinfo/CustomerFileReads.h"

#include "platform/Exceptions.h"

#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <vector>

namespace {

// Runs the reader; a raised error becomes the failure.
template <typename Read> void guarded(TCustomerFileFailure &failure, Read read)
{
    try {
        read();
    } catch (const Exception &e) {
        failure.Failed = true;
        failure.Message = e.Message();
    }
}

} // namespace

TCustomerFileReads ReadCustomerFiles(const TCustomerFileReadInput &in)
{
    TCustomerFileReads r;
    // Each task writes only its own members of the result.
    std::vector<QFuture<void>> tasks;
    tasks.push_back(QtConcurrent::run([&] {
        r.SearchKeyListing = CustomerFiles::ListDataFolderFiles(
            in.Folder, QStringLiteral("AdditionalSearchkey*.txt"));
        guarded(r.SearchKeyFailure, [&] {
            r.SearchKeys =
                ReadSearchKeyFile(in.Folder, r.SearchKeyListing, in.Today, r.SearchKeyProblems);
        });
    }));
    tasks.push_back(QtConcurrent::run([&] {
        r.MessageListing =
            CustomerFiles::ListDataFolderFiles(in.Folder, QStringLiteral("AdditionalMessage*.txt"));
        guarded(r.MessageFailure,
                [&] { r.Messages = ReadMessageFile(in.Folder, r.MessageListing, in.Today); });
    }));
    if (in.ReadInfoColumns) {
        const QStringList listing = CustomerFiles::ListDataFolderFiles(
            in.Folder, QStringLiteral("AdditionalInformation*.txt"));
        for (size_t k = 1; k <= 9; ++k) {
            if (in.SkipInfoColumn[k])
                continue;
            r.InfoColumnRead[k] = true;
            tasks.push_back(QtConcurrent::run([&r, &in, listing, k] {
                r.InfoColumns[k] = ReadInfoColumn(static_cast<int>(k), in.Folder, listing, in.Keys,
                                                  in.Today, r.InfoColumnProblems[k]);
            }));
        }
    }
    for (QFuture<void> &task : tasks)
        task.waitForFinished();
    return r;
}

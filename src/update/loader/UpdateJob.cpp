/*
 * Carries out one download job on the worker thread: either a list, stored as it comes, or a
 * listed file, fetched packed into a temporary file, unpacked and verified. Problems travel as
 * CJobFailure up to Work, which turns them into a result with an error. EAbort is the exception to
 * that: it passes through every layer to the calling thread's loop. Destinations are written
 * through a TReplacingFileStream and committed as the last step.
 */
#include "update/loader/UpdateJob.h"

#include "Common/digests/Md5.h"
#include "Common/pack/PackedFileStream.h"
#include "platform/net/HttpClient.h"
#include "platform/runtime/Paths.h"

#include <QTemporaryFile>
#include <QUrl>

namespace {

constexpr QFile::Permissions OwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Not derived from std::exception, so an outer FailingAs lets it pass: a ueDownload from Download
// is not turned into ueBadData on the way up.
struct CJobFailure {
    TUpdateError Error;
    QString Text;
};

QString Describe(const std::exception& error)
{
    // With GCC and Clang the name of a plain class starts with its length: "12ESocketError"
    // becomes "ESocketError".
    QString className = typeid(error).name();
    while (!className.isEmpty() && className[0].isDigit())
        className.remove(0, 1);
    return className + ": " + MessageOf(error);
}

void MakePrivateFolder(const QString& folder)
{
    // The execute bit is what lets the owner enter the folder.
    if (!ForceDirectories(folder) || !QFile::setPermissions(folder, OwnerOnly))
        throw CJobFailure{ueWrite, folder + u'/'};
}

class CJobWorker {
public:
    // Job and host are kept by reference and must outlive the worker.
    CJobWorker(const CUpdateJob& job, const CUpdateJobHost& host)
        : FJob(job), FHost(host), FAddress(job.BaseUrl + u'/' + job.File.ServerPath),
          FDestination(job.File.PathIn(job.Folders.DestinationOf(job.File))), FResult{job}
    {
    }

    CUpdateJobResult Work()
    {
        try {
            MakePrivateFolder(FJob.Folders.Update);
            MakePrivateFolder(FJob.Folders.Download);
            FailingAs(ueBadData, [this] { FJob.Index == CUpdateJob::NamedList ? FetchList() : FetchFile(); });
            FHost.Log("Successfully downloaded the file: " + FAddress);
        } catch (const CJobFailure& failure) {
            FResult = {FJob, failure.Error, failure.Text};
            // Counted in the returned copy, since the job itself is constant. The assignment above
            // has to come first, as it replaces the whole result.
            ++FResult.Job.Failures;
            FHost.Log("Failed to download the file: " + FAddress);
        }
        return FResult;
    }

private:
    /// Turns an exception into that error, or into a write error when it comes from a local file.
    void FailingAs(TUpdateError kind, const std::function<void()>& action) const
    {
        try {
            action();
        } catch (const EAbort&) {
            // Caught ahead of the general handler, so that a cancel is not reported as a failed
            // download.
            throw;
        } catch (const std::exception& error) {
            FHost.Log(Describe(error));
            const bool local =
                dynamic_cast<const EFileStreamError*>(&error) || dynamic_cast<const EWriteError*>(&error);
            throw local ? CJobFailure{ueWrite, FDestination} : CJobFailure{kind, {}};
        }
    }

    void FetchList()
    {
        // An exception in Download skips Commit, so a half-fetched list is not put in place.
        TReplacingFileStream list(FDestination);
        Download(list);
        list.Commit();
    }

    void FetchFile()
    {
        const CListedFile& file = FJob.File;
        // Technical files do not count as a change to the program, even when they have to be
        // fetched.
        FResult.Changed = !file.Technical && !file.LiesIn(FJob.Folders.Program);
        // A matching copy that an earlier job left in the destination is used again.
        if ((file.Technical || FResult.Changed) && !file.LiesIn(FJob.Folders.DestinationOf(file)))
            DownloadAndUnpack();
        else
            FResult.Bytes = file.DownloadSize;
        // The list carries no modes.
        if (file.Technical && file.Name == UpdaterName && !QFile::setPermissions(FDestination, OwnerOnly))
            throw CJobFailure{ueWrite, FDestination};
    }

    void DownloadAndUnpack()
    {
        const QString& folder = FJob.Folders.Temporary;
        // Qt replaces the XXXXXX with a unique part and removes the file when this object is
        // destroyed, which happens after the stream opened on it below is gone.
        QTemporaryFile temporary(folder + "/KuvXXXXXX.tmp");
        if (!temporary.open()) {
            FHost.Log(DirectoryExists(folder) ? "Could not create a temporary file"
                                              : "Could not create a temporary directory: " + folder);
            throw CJobFailure{ueWrite, folder};
        }
        TFileStream packed(temporary.fileName(), fmOpenReadWrite);
        Download(packed);
        Unpack(packed);
    }

    void Download(TFileStream& target)
    {
        // The slashes are left alone, so "a b/c.dll" becomes "a%20b/c.dll".
        const QString encoded =
            QUrl(FJob.BaseUrl).toEncoded() + '/' + FJob.File.ServerPath.toUtf8().toPercentEncoding("/");
        FHost.Log("Downloading " + FAddress + " to " + target.GetFileName());
        const auto get = [&] {
            FHost.Log("Getting " + encoded);
            // Removes what a broken first attempt has left, so that the second one does not append
            // to it.
            target.SetSize(0);
            FHost.Http.Get(encoded, target, FHost.HttpWork);
        };
        FailingAs(ueDownload, [&] {
            // A socket error gets one more attempt. Any other error, or a second socket error,
            // ends the download as ueDownload.
            try {
                get();
            } catch (const ESocketError& error) {
                FHost.Log(Describe(error));
                get();
            }
        });
        FResult.Bytes = target.GetSize();
        FHost.Log("Finish downloading " + QString::number(FResult.Bytes));
    }

    void Unpack(TStream& packed)
    {
        // A listed name may contain subfolders that the destination does not have yet.
        ForceDirectories(ExtractFileDir(FDestination));
        TReplacingFileStream destination(FDestination);
        TPackedFileStream source(&packed, false, fmOpenRead, 0, 0, -1);

        // Block by block, so that a cancel is heard and a stream that outgrows its listed size cannot fill the disk.
        QByteArray block(256 * 1024, Qt::Uninitialized);
        int64_t size = 0;
        // With "<" a stream with surplus data could end exactly at the listed size and pass. With
        // "<=" one more read follows: for a listed size of 300,000, blocks of 262,144 and 37,856
        // bytes reach it and the next read has to return 0. A longer stream overshoots by at most
        // one block.
        for (int64_t count; size <= FJob.File.Size && (count = source.Read(block.data(), block.size())) > 0;
             size += count) {
            // The byte count does not change here; the call serves to raise EAbort after a cancel.
            FHost.HttpWork(FResult.Bytes);
            destination.WriteBuffer(block.constData(), count);
        }
        // Size and digest are those of the unpacked data, whereas DownloadSize belongs to the
        // packed file.
        if (size != FJob.File.Size || MD5StreamHex(destination) != FJob.File.Md5) {
            FHost.Log("The downloaded file is corrupted: " + FAddress);
            throw CJobFailure{ueBadData, {}};
        }
        destination.Commit();
    }

    const CUpdateJob& FJob;
    const CUpdateJobHost& FHost;
    const QString FAddress, FDestination;
    CUpdateJobResult FResult;
};

} // namespace

CUpdateJobResult WorkUpdateJob(const CUpdateJob& job, const CUpdateJobHost& host)
{
    return CJobWorker(job, host).Work();
}

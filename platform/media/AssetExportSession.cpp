/*
 * Runs one export on a global queue, recording its outcome in the session before calling the
 * completion handler there.
 */
#include "media/AssetExportSession.h"

#include "dispatch/GlobalQueue.h"

namespace media {

std::shared_ptr<AssetExportSession> AssetExportSession::create(const VideoAsset& asset, std::string presetName)
{
    // std::make_shared cannot reach the private constructor.
    return std::shared_ptr<AssetExportSession>(new AssetExportSession(asset.file(), std::move(presetName)));
}

void AssetExportSession::exportAsynchronously(std::function<void()> completion)
{
    status_ = Status::Exporting;
    auto engine = MediaEngine::sharedPointer();
    // Capturing `self` keeps the session alive until the block is done, even if the caller drops
    // it.
    gcd::globalAsync([self = shared_from_this(), engine, completion = std::move(completion)] {
        if (self->cancelled_) {
            self->status_ = Status::Cancelled;
        } else if (self->outputFileType != kFileTypeMPEG4 && self->outputFileType != kFileTypeQuickTimeMovie) {
            self->error_ = "unsupported output type " + self->outputFileType;
            self->status_ = Status::Failed;
        } else {
            self->error_ = engine->exportRange(self->file_, self->timeRange, self->outputURL);
            // A cancel that arrives during the copy wins over its result, even a successful one.
            self->status_ = self->cancelled_ ? Status::Cancelled : self->error_.empty() ? Status::Completed : Status::Failed;
        }
        if (completion)
            completion();
    });
}

} // namespace media

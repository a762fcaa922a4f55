#pragma once
// Copies a time range of a video asset into an MPEG-4 file (a QuickTime movie when the output's
// name ends in ".mov"). The export runs on a media queue and
// its completion handler is called there once, with the status Completed, Failed (error() tells
// why) or Cancelled.
#include "media/VideoAsset.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace media {

class AssetExportSession : public std::enable_shared_from_this<AssetExportSession> {
public:
    enum class Status { Unknown, Waiting, Exporting, Completed, Failed, Cancelled };

    static std::shared_ptr<AssetExportSession> create(const VideoAsset& asset, std::string presetName);

    std::filesystem::path outputURL;
    /// "public.mpeg-4" or "com.apple.quicktime-movie"; other types fail.
    std::string outputFileType = "public.mpeg-4";
    MediaTimeRange timeRange;

    Status status() const { return status_; }
    const std::string& error() const { return error_; }
    const std::string& presetName() const { return preset_; }

    void exportAsynchronously(std::function<void()> completion);
    /// An export not yet finished ends Cancelled.
    void cancelExport() { cancelled_ = true; }

private:
    AssetExportSession(std::filesystem::path file, std::string preset) : file_(std::move(file)), preset_(std::move(preset)) {}

    std::filesystem::path file_;
    std::string preset_;
    std::atomic<Status> status_ = Status::Waiting;
    std::atomic<bool> cancelled_ = false;
    std::string error_;
};

constexpr const char* kAssetExportPresetHighestQuality = "AVAssetExportPresetHighestQuality";
constexpr const char* kAssetExportPresetMediumQuality = "AVAssetExportPresetMediumQuality";
constexpr const char* kFileTypeMPEG4 = "public.mpeg-4";
constexpr const char* kFileTypeQuickTimeMovie = "com.apple.quicktime-movie";

} // namespace media

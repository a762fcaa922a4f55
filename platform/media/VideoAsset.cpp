#include "media/VideoAsset.h"

namespace media {

VideoAsset::VideoAsset(std::filesystem::path file) : file_(std::move(file)), facts_(MediaEngine::shared().probe(file_)) {}

bool VideoAsset::isPlayable() const
{
    return facts_ && facts_->duration.seconds() > 0 && facts_->naturalSize.width > 0 && facts_->naturalSize.height > 0;
}

} // namespace media

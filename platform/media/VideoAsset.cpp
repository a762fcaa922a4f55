#include "media/VideoAsset.h"

namespace media {

VideoAsset::VideoAsset(std::filesystem::path file) : file_(std::move(file)), facts_(MediaEngine::shared().probe(file_)) {}

} // namespace media

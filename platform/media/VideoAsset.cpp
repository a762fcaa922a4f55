/*
 * Probes the file on construction; file_ must stay declared before facts_, which reads it.
 */
#include "media/VideoAsset.h"

namespace media {

VideoAsset::VideoAsset(std::filesystem::path file) : file_(std::move(file)), facts_(MediaEngine::shared().probe(file_)) {}

bool VideoAsset::isPlayable() const { return facts_ && facts_->isPlayable(); }

} // namespace media

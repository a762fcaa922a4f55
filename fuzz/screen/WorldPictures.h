#pragma once
// The pictures behind the stand-in world's files address ("<host>/files/<path>"), which the replies
// name for avatars, covers and photos: each the picture the stand-in makes up for its path and
// thumbnail suffix (devserver::GeneratedPictures), made once a run. What arrives for a fetch is
// chosen by the fuzzer's bytes: the picture as served (when no byte is left), cut short, in the
// other format than its name says, with a header that claims a huge size, with a broken header, or
// a missing file's answer; MutatingTransport also lets it arrive late or never.
#include "net/Transport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace fuzz {

class WorldPictures {
public:
    /// Whether `url` is an address below the world's files.
    static bool holds(std::string_view url);

    /// What a fetch of `url` (one that holds() accepts) gets.
    net::HttpResult answer(const std::string& url, FuzzedDataProvider& bytes);

private:
    struct Picture {
        int status = 404;
        std::string contentType;
        std::string bytes;
    };
    /// The picture the stand-in serves for `path` below its files and the query `query`.
    const Picture& served(const std::string& path, const std::string& query);

    std::map<std::pair<std::string, std::string>, Picture> made_;
};

} // namespace fuzz

#pragma once
// The transport of the screen fuzzer: answers each remote method with the kept reply for it (an
// empty success when none is kept), changed by the fuzzer's bytes (ReplyMutator), or with what
// else the network may bring: no answer, a time-out, a server error, a body that is no JSON; now
// or later on the virtual clock. The object store's uploads are answered as the stand-in's store
// answers them, changed alike (ObjectStoreUpload.h), and the first kPicturesAnswered pictures an
// input's screens fetch from the world's files as it serves them, changed as pictures go wrong
// (WorldPictures.h). Later pictures and pages get no answer (OfflineTransport): decoding each
// arriving picture, its cells laid out anew, cost a screen of avatars more than the rest of its
// walk.
#include "screen/ReplyMutator.h"
#include "screen/ScreenReplies.h"
#include "screen/WorldPictures.h"

#include "dispatch/Clock.h"
#include "net/Transport.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>

namespace fuzz {

class MutatingTransport final : public net::Transport {
public:
    MutatingTransport(const ScreenReplies& replies, WorldPictures& pictures, FuzzedDataProvider& bytes, GrowthBudget& growth)
        : replies_(replies), pictures_(pictures), bytes_(bytes), growth_(growth)
    {
    }

    static constexpr int kPicturesAnswered = 4;

    void send(net::HttpExchange exchange, Completion completion) override;

    /// Whether a reply went out other than as kept: changed, or a failure, a server error or no JSON
    /// in its place.
    bool changedAReply() const { return changedAReply_; }

private:
    net::HttpResult answer(const std::string& method, const net::HttpExchange& exchange);
    /// The store's answer to the upload of `key`, changed.
    net::HttpResult stored(const std::string& key);
    gcd::Seconds delay(const net::HttpExchange& exchange);

    const ScreenReplies& replies_;
    WorldPictures& pictures_;
    FuzzedDataProvider& bytes_;
    GrowthBudget& growth_;
    bool changedAReply_ = false;
    int picturesLeft_ = kPicturesAnswered;
};

} // namespace fuzz

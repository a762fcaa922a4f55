/*
 * Lets persons of the world whom no one signs in as open the envelopes sent to them after a delay,
 * then thank the sender and, once for each pair, send an envelope back.
 */
#include "devserver/WorldEnvelopeActor.h"

#include "devserver/WorldEnvelopes.h"
#include "foundation/Log.h"

#include <vector>

namespace devserver {
namespace {

/// What a person of the world sends back, in hundredths of a yuan.
constexpr Cents kEnvelopeSentBack = 188;

} // namespace

void WorldEnvelopeActor::actDue(std::time_t now)
{
    std::lock_guard lock(mutex_);
    if (!delay_)
        return;
    std::vector<Thanks> thanks;
    world_.act([&](WorldState& world, std::time_t worldTime) {
        const WorldState& held = world;
        bool changed = false;
        // reached_ keeps the `now` at which an envelope was first met, as emplace leaves an
        // existing entry alone: with a delay of 5, one met at 100 opens from 105 on.
        for (const auto& waiting : waitingEnvelopes(held, worldTime)) {
            // An envelope from someone with a client to a person no one signs in as.
            if (held.user(waiting.receiver) || !held.person(waiting.receiver) || !held.user(waiting.sender) ||
                now < reached_.emplace(waiting.id, now).first->second + *delay_)
                continue;
            if (openEnvelope(world, waiting.id, waiting.receiver, worldTime) != EnvelopeOpening::Opened)
                continue;
            changed = true;
            Thanks said{waiting.receiver, waiting.sender, {}};
            // If sending fails the pair still counts as returned, and only the thanks are written.
            if (returned_.emplace(waiting.receiver, waiting.sender).second)
                said.returnedEnvelope = sendEnvelope(world, waiting.receiver, waiting.sender, kEnvelopeSentBack, worldTime).value_or("");
            thanks.push_back(std::move(said));
        }
        return changed;
    });
    // Messages go out after the world's change is done; the envelope's message follows only a text
    // that was accepted.
    for (const auto& said : thanks) {
        auto code = im_.write(said.from, said.to, "谢谢你的红包～");
        if (code == imcodes::kOk && !said.returnedEnvelope.empty())
            code = im_.writeCustom(said.from, said.to, envelopeMessage(kEnvelopeSentBack, said.returnedEnvelope));
        if (code != imcodes::kOk)
            KVR_LOGW("devserver: a person of the world could not thank for a red envelope ({})", code);
    }
}

} // namespace devserver

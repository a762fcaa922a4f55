#pragma once
// Chat message bubbles for the shell's "host" command, until a chat screen shows them: one bubble
// per message of the fixture, laid out as chat rows (incoming on the left, outgoing on the right,
// tips across the middle) in a scrolling list. Fixture: {"outgoing": true|false, "messages":
// [{"kind": 0, "outgoing": bool, "text": "...", "object": {...}, "downloadState": 0-3,
// "thumbnail": true, "custom": {"type", "data"}}]}; "object" holds the kind's fields as the IM
// client stores them, "thumbnail" draws a sample picture for a picture message and "custom" is a
// custom message's content (kind 100), decoded as the client decodes it. Without messages a sample
// of every kind is shown: text with an emoticon and a link, picture, voice, file, place, tip, an
// unknown kind, a user card, a red envelope, a hand and a whiteboard notice, all incoming or, with
// "outgoing": true, all outgoing. Taps leave as logged events.
#include "shell/Shell.h"

namespace kvr::shell {

void registerChatBubblesHost(ViewRegistry& views);

} // namespace kvr::shell

#pragma once
// The device's setting KESTROVA_ASKED: the services a phone set up before this run was already asked
// about ("location notifications camera photos", words apart by spaces or commas), so their questions
// stay away and they keep the status the device holds. Without it a fresh device asks. The
// microphone is no such word: its question shows at the first request, and "mic" answers it.
#include <string>
#include <string_view>

namespace kvr::shell {

/// Marks each named service; the first word that names none is returned, nothing marked then.
std::string markAskedAhead(std::string_view words);

} // namespace kvr::shell

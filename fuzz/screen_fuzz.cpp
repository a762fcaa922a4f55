// Every screen against whatever the service might send: an input names a screen (its first line;
// another name picks one by its hash), the taps of its walk (its second line, screen/WalkPath.h),
// and its remaining bytes drive what the screen hears; a hosted row or view ("host/<view>") is
// first made from a real reply's result, changed. The screen opens in the harness on the virtual
// clock, signed in as the seed account; each request it sends is answered with the stand-in
// service's real reply for that method (screen/replies), changed structurally, or with a failure;
// IM custom messages and pushes (screen/arrivals.json), changed alike, arrive while it loads, a
// push opening its screen in a launched tab bar behind, which is then walked instead. Then the
// walk taps along its path, following each screen a tap opens and filling in the forms it meets
// with texts the bytes choose, pages once and leaves (screen/ScreenWalk.h). An input of just a
// name and a line break gives the screen the real replies unchanged and taps its first row and
// first button; so do zero bytes after its lines, each of which chooses no change.
//
// KVR_RECORD_SCREEN_REPLIES=1 screen_fuzz records the replies anew from an in-process stand-in
// service (screen/ReplyRecorder.h) into screen/replies, writes a seed for every screen and, in place
// of those an earlier recording wrote, for every path that first reached a screen class or called
// a method (<screen>@<taps>) into corpus/screen, and exits. A seed is the screen's name, a line
// break, its path (none for a screen's own seed), a line break and kChangeBytes zero bytes: the
// replies of its walk come unchanged, and each byte the fuzzer changes there changes what the
// screen hears (a seed without them gave the fuzzer's changes nothing to change).
#include "FuzzerDefaults.h"

#include "screen/Arrivals.h"
#include "screen/MutatingTransport.h"
#include "screen/ReplyRecorder.h"
#include "screen/RunFigures.h"
#include "screen/ScreenCatalog.h"
#include "screen/ScreenHarness.h"
#include "screen/ScreenReplies.h"
#include "screen/ScreenWalk.h"

#include "foundation/Files.h"
#include "foundation/Log.h"
#include "net/NetworkConfig.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

// The JSON lexer of every reply, archive and payload the client reads. This object's copy of it,
// compiled without comparison tracing as all of the screen fuzzer's own objects are (CMakeLists.txt),
// is the one the linker keeps: its tracing of each character read was a twentieth of an input's time,
// and the texts the screens read are made by changing real replies as JSON values, which the
// fuzzer's bytes choose; the lexer's own reading of arbitrary text is reply_fuzz's.
template class nlohmann::detail::lexer<nlohmann::json, nlohmann::detail::iterator_input_adapter<const char*>>;

namespace {

constexpr char kRepliesFolder[] = KVR_SCREEN_FUZZ_DATA "/replies";
constexpr char kSeedsFolder[] = KVR_SCREEN_FUZZ_DATA "/../corpus/screen";
constexpr char kArrivalsFile[] = KVR_SCREEN_FUZZ_DATA "/arrivals.json";

struct ScreenFuzzing {
    fuzz::ScreenReplies replies = fuzz::ScreenReplies::load(kRepliesFolder);
    fuzz::Arrivals arrivals = fuzz::Arrivals::load(kArrivalsFile);
    fuzz::ScreenHarness harness{replies.find("SignIn") ? *replies.find("SignIn") : nlohmann::json::object()};
    fuzz::ScreenCatalog catalog{arrivals};
    fuzz::WorldPictures pictures;
    fuzz::RunFigures figures;
};

/// The zero bytes after a seed's lines: about what the replies and arrivals of a walk read first,
/// a few each, the last byte first.
constexpr std::size_t kChangeBytes = 32;

/// Writes the seed that opens `screen` and walks `path`.
void writeSeed(const std::string& screen, const fuzz::WalkPath& path)
{
    auto file = screen + (path.empty() ? "" : "@" + path.written());
    std::replace(file.begin(), file.end(), '/', '-');
    std::replace(file.begin(), file.end(), ' ', '.');
    const auto seed = screen + "\n" + path.written() + "\n" + std::string(kChangeBytes, '\0');
    if (!ns::Files::writeAtomically(std::filesystem::path(kSeedsFolder) / file, seed))
        std::fprintf(stderr, "screen_fuzz: the seed %s cannot be written\n", file.c_str());
}

/// Removes the seeds of the paths an earlier recording found: this one may find others.
void removePathSeeds()
{
    std::error_code error;
    for (const auto& seed : std::filesystem::directory_iterator(kSeedsFolder, error))
        if (seed.path().filename().string().find('@') != std::string::npos)
            ns::Files::remove(seed.path());
}

void record()
{
    const auto arrivals = fuzz::Arrivals::load(kArrivalsFile);
    const auto recording = fuzz::recordScreens(arrivals);
    recording.replies.save(kRepliesFolder);
    removePathSeeds();
    const fuzz::ScreenCatalog catalog(arrivals);
    for (const auto& entry : catalog.entries())
        writeSeed(entry.name, {});
    for (const auto& seed : recording.seeds)
        writeSeed(seed.screen, seed.path);
}

// The fuzzer's defaults that change unless the command line chooses them:
// - the default schedule weighs each input by how rare each of its features is; an input runs
//   through a whole instrumented client, a quarter of a million features, and keeping those weights
//   took nine tenths of a run's time: the plain schedule is used;
// - the leak check after each input runs the input a second time whenever it allocated more than
//   it freed, as every input that first reaches a cache or a screen's static state does (four
//   inputs in ten of the seeds), then scans the whole heap: two fifths of a run's time. It is off;
//   the leak checker's pass at the end of the run still finds whatever any input leaked;
// - the corpus folder is read again every second (for inputs that other runs on the same folder
//   found), which lists and looks up every file in it: a hundredth of a run's time at 1,500 inputs
//   kept, and more as it grows. It is read once a minute;
// - each function an input enters first is printed with its source line, which a symbolizer
//   process looks up: a twentieth of a run's time in its first minutes. None is printed;
// - the length control keeps new inputs as short as the seeds for most of a run and lets them grow
//   by a few bytes at a time; an input's bytes after its two lines are what change the replies, so
//   it kept nearly every input with none left for them. Inputs may be as long as -max_len at once;
// - an input hangs when it has run for 20 s (the fuzzer's default waits 20 minutes): the slowest
//   inputs of long runs take about a second.
void useScreenDefaults(int* argc, char*** argv)
{
    fuzz::useFuzzerDefaults(argc, argv, {"-entropic=0", "-detect_leaks=0", "-reload=60", "-print_funcs=0", "-len_control=0", "-timeout=20"});
}

ScreenFuzzing& fuzzing()
{
    static ScreenFuzzing instance;
    return instance;
}

} // namespace

// AddressSanitizer keeps the stack of every allocation and release, thirty frames deep by default;
// a screen allocates deep below a tap, a layout pass or a reply's reading, and unwinding and
// storing those stacks took a quarter of an input's time at thirty frames and a sixth at ten. Two
// frames name the function that allocated or freed (the first is the allocator's own), and a tab
// bar's input runs a ninth faster with them than with ten; a report's own stack stays whole. To
// see more of where a block came from, run the input again with ASAN_OPTIONS=malloc_context_size=30.
// Its quarantine of freed blocks keeps its default (256 MB): at 16 MB live runs side by side made
// as many inputs, and a run of kept inputs took a sixth longer.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }

// The leak checker's count of the font configuration's caches it was told to pass over
// (ScreenHarness.cpp) would follow the run's figures, which are to be its last line.
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    useScreenDefaults(argc, argv);
    ns::Log::logger().set_level(spdlog::level::off);
    if (std::getenv("KVR_RECORD_SCREEN_REPLIES")) {
        record();
        std::exit(0);
    }
    fuzzing();
    // What a run reached, when it ends, then its figures.
    std::atexit([] {
        const auto& reached = fuzzing().harness.reachedScreens();
        std::fprintf(stderr, "screen_fuzz: %zu screens reached:", reached.size());
        for (const auto& screen : reached)
            std::fprintf(stderr, " %s", screen.c_str());
        std::fprintf(stderr, "\n%s\n", fuzzing().figures.summary(reached.size()).c_str());
    });
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

/// Where an input's change bytes start: after its second line; nothing when it has no second line.
std::optional<std::size_t> changeBytesStart(const std::uint8_t* data, std::size_t size)
{
    const auto* end = data + size;
    const auto* nameEnd = std::find(data, end, '\n');
    const auto* pathEnd = nameEnd == end ? end : std::find(nameEnd + 1, end, '\n');
    if (pathEnd == end)
        return std::nullopt;
    return static_cast<std::size_t>(pathEnd + 1 - data);
}

// Seven inputs in eight that the fuzzer makes keep their screen and path and get new values for one
// to four of the change bytes their walk reads first (the last kChangeBytes); the eighth is
// changed whole by the fuzzer's own changes. Those fall anywhere in an input, mostly on its two
// lines or on change bytes its walk never reads, or make zeros of zeros, and left four inputs in
// five with replies unchanged.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed)
{
    std::minstd_rand random(seed);
    const auto lines = changeBytesStart(data, size);
    if (random() % 8 == 0 || !lines || *lines >= maxSize)
        return LLVMFuzzerMutate(data, size, maxSize);
    const auto start = *lines;
    if (size - start < kChangeBytes) {
        const auto grown = std::min(start + kChangeBytes, maxSize);
        std::fill(data + size, data + grown, std::uint8_t{0});
        size = grown;
    }
    // Nearer the end more often: the first replies read the last bytes, and a short walk reads few.
    const auto window = std::min(kChangeBytes, size - start);
    for (auto changes = 1 + random() % 4; changes > 0; --changes)
        data[size - 1 - random() % (1 + random() % window)] = static_cast<std::uint8_t>(random());
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::hangWhenProbed();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto lineEnd = std::min(input.find('\n'), input.size());
    auto rest = input.substr(std::min(lineEnd + 1, input.size()));
    const auto pathEnd = std::min(rest.find('\n'), rest.size());
    const auto path = fuzz::WalkPath::read(rest.substr(0, pathEnd));
    rest = rest.substr(std::min(pathEnd + 1, rest.size()));
    FuzzedDataProvider bytes(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
    auto& run = fuzzing();
    auto growth = fuzz::GrowthBudget::chosenBy(bytes);
    run.harness.begin();
    const auto transport = std::make_shared<fuzz::MutatingTransport>(run.replies, run.pictures, bytes, growth);
    net::NetworkConfig::shared().setTransport(transport);
    const auto& entry = run.catalog.find(std::string(input.substr(0, lineEnd)));
    // A screen or view made from a reply's result hears the reply changed as the result changes.
    fuzz::ReplyMutator fixtureMutator(bytes, growth);
    const auto fixture = entry.fixture.given() ? run.replies.fixture(entry.fixture, fixtureMutator) : nlohmann::json::object();
    bool changedAnArrival = false;
    fuzz::ScreenWalk(run.harness, fuzz::FormAnswers(bytes)).walk(entry, fixture, path, [&] {
        changedAnArrival = run.arrivals.deliver(bytes, growth, [&] { run.harness.openMainScreen(); }) || changedAnArrival;
    });
    run.harness.end();
    run.figures.count(transport->changedAReply() || fixtureMutator.changed(), changedAnArrival);
    return 0;
}

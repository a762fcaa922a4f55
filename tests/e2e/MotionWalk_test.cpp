// The walk that watches screens move: an alert fading in, a push sliding in and a sheet rising,
// each caught mid-way by a snapshot and again at rest. A wait's end and the snapshot after it see
// the time the wait was due to end, so a snapshot lands inside a move on a loaded machine too
// (a move that a wait for a text sees begin began at most 0.1 s before); what each shows is read
// from the pictures alone.
#include "KestrovaWalk.h"

#include "support/DrawnPixels.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace kvr::test {
namespace {

std::shared_ptr<ui::Image> picture(const std::filesystem::path& file)
{
    auto image = ui::Image::fromFile(file);
    EXPECT_TRUE(image) << file;
    return image;
}

int difference(const Rgba& a, const Rgba& b) { return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]); }

/// How far `moved` shows the picture `rest` shifted, in pixels along x (across) or y: the shift at
/// which a window of `rest` (`window` pixels from `from` along the shift, through the lines
/// `lines` across it) matches `moved` best, and the mean difference of their pixels there.
struct Shift {
    int by = 0;
    double difference = std::numeric_limits<double>::infinity();
};

Shift bestShift(const ui::Image& moved, const ui::Image& rest, bool across, int from, int window, const std::vector<int>& lines)
{
    const auto size = rest.pixelSize();
    const int length = static_cast<int>(across ? size.width : size.height);
    const auto at = [across](const ui::Image& image, int along, int line) {
        return across ? pixelAt(image, along, line) : pixelAt(image, line, along);
    };
    Shift best;
    for (int shift = 0; from + shift + window <= length; ++shift) {
        long total = 0;
        long count = 0;
        for (const int line : lines) {
            for (int along = from; along < from + window; along += 3, ++count)
                total += difference(at(moved, along + shift, line), at(rest, along, line));
        }
        const double mean = static_cast<double>(total) / static_cast<double>(count);
        if (mean < best.difference)
            best = {shift, mean};
    }
    return best;
}

/// Every `step` points from `first` up to `last`, in pixels of `scale`.
std::vector<int> linesEvery(double step, double first, double last, double scale)
{
    std::vector<int> lines;
    for (double at = first; at <= last; at += step)
        lines.push_back(static_cast<int>(at * scale));
    return lines;
}

/// The mean difference of two pictures of the same size, over a grid of their pixels.
double meanDifference(const ui::Image& a, const ui::Image& b)
{
    const auto size = a.pixelSize();
    long total = 0;
    long count = 0;
    for (int y = 0; y < static_cast<int>(size.height); y += 7) {
        for (int x = 0; x < static_cast<int>(size.width); x += 7, ++count)
            total += difference(pixelAt(a, x, y), pixelAt(b, x, y));
    }
    return static_cast<double>(total) / static_cast<double>(count);
}

TEST_F(KestrovaTest, AnAlertAPushAndASheetAreSnappedMidWayAndAtRest)
{
    std::filesystem::create_directory(dataRoot() / "shots");
    const auto summer = server->baseUrl() + "/activity/summer";
    // A device not yet asked about its location asks on the home tab.
    const auto script = writeFile(
        "walk.txt", allowingForLoad("wait 20 for 访问您的位置\n"
                                    "wait 0.05\n"
                                    "snapshot shots/alert-mid.png\n"  // its fade takes 0.25 s
                                    "wait 1\n"
                                    "snapshot shots/alert-end.png\n"
                                    "alert 允许\n"
                                    "snapshot shots/alert-gone.png\n"
                                    "tap 发现\n"
                                    "wait 5 for screen: ExplorationViewController\n"
                                    "tap 附近的人\n"
                                    "wait 5 for screen: NearUsersViewController\n"
                                    "tap [explor_noshaixuan]\n"
                                    "wait 0.15\n"
                                    "snapshot shots/push-mid.png\n"  // its slide takes 0.35 s
                                    "wait 1\n"
                                    "snapshot shots/push-end.png\n"
                                    "outline\n"
                                    "wait 1\n"
                                    "snapshot shots/push-still.png\n"
                                    "push opened {\"aps\": {\"alert\": \"暑期电竞狂欢节\"}, \"type\": \"webpage\", \"title\": \"暑期电竞狂欢节\", "
                                    "\"url\": \"" + summer + "\", \"share_img\": \"\"}\n"
                                    "wait 5 for 连续打卡7天再送一次免单机会\n"
                                    "tap fenxianghuodong\n"
                                    "wait 0.2\n"  // it rises from far below: its last quarter of the way shows
                                    "snapshot shots/sheet-mid.png\n"  // its rise takes 0.25 s
                                    "wait 1\n"
                                    "snapshot shots/sheet-end.png\n"
                                    "outline\n"
                                    "wait 1\n"
                                    "snapshot shots/sheet-still.png\n"));
    const auto run = this->run({"--script", script.string()}, "/dev/null", {"KESTROVA_ASKED=notifications camera photos"});
    ASSERT_EQ(run.status, 0) << run.output << run.errors;
    EXPECT_TRUE(outlineShows(run.output, "screen: FilterViewController")) << run.output;
    EXPECT_TRUE(outlineShows(run.output, "[ShareToWeixinSession]")) << run.output;
    const auto shot = [&](const char* name) { return picture(dataRoot() / "shots" / name); };

    // The alert dims the screen by four tenths as it fades in: a point of the bar above, read against
    // the screen once the alert has gone, is dimmed part of the way, then all of it.
    const auto alertMid = shot("alert-mid.png");
    const auto alertEnd = shot("alert-end.png");
    const auto alertGone = shot("alert-gone.png");
    ASSERT_TRUE(alertMid && alertEnd && alertGone);
    const auto blueShare = [&](const ui::Image& dimmed) { return pixelAt(dimmed, 10, 20)[2] / static_cast<double>(pixelAt(*alertGone, 10, 20)[2]); };
    EXPECT_NEAR(blueShare(*alertEnd), 0.6, 0.05);
    EXPECT_GT(blueShare(*alertMid), 0.65) << "the alert is still fading in";
    EXPECT_LT(blueShare(*alertMid), 0.97) << "the alert has begun to show";

    // The filters slide in from the right: mid-way the rows below the bar show the filters' screen
    // at rest shifted right by part of the width; at the end it is in place and stays.
    const auto pushMid = shot("push-mid.png");
    const auto pushEnd = shot("push-end.png");
    const auto pushStill = shot("push-still.png");
    ASSERT_TRUE(pushMid && pushEnd && pushStill);
    const int width = static_cast<int>(pushEnd->pixelSize().width);
    const double scale = pushEnd->scale();
    const auto pushed = bestShift(*pushMid, *pushEnd, true, 0, width / 5, linesEvery(16, 70, 660, scale));
    EXPECT_LT(pushed.difference, 10) << "mid-way the left of the screen has come in";
    EXPECT_GT(pushed.by, width / 20) << "mid-way the screen is not yet in place";
    EXPECT_LT(meanDifference(*pushEnd, *pushStill), 2) << "at the end it rests";

    // The share sheet rises from below: mid-way its columns show the sheet at rest lower down.
    const auto sheetMid = shot("sheet-mid.png");
    const auto sheetEnd = shot("sheet-end.png");
    const auto sheetStill = shot("sheet-still.png");
    ASSERT_TRUE(sheetMid && sheetEnd && sheetStill);
    const int height = static_cast<int>(sheetEnd->pixelSize().height);
    // The sheet's top at rest: going up its left edge, the first point of the dimmed page.
    int top = height - 1;
    while (top > 0 && pixelAt(*sheetEnd, 10, top - 1)[0] > 0xC0)
        --top;
    ASSERT_GT(top, height / 3) << "the sheet stands at the bottom";
    const int window = (height - top) / 4;
    const auto risen = bestShift(*sheetMid, *sheetEnd, false, top, window, linesEvery(16, 4, 370, scale));
    EXPECT_LT(risen.difference, 10) << "mid-way the top of the sheet shows";
    EXPECT_GT(risen.by, 0) << "mid-way the sheet is below its place";
    EXPECT_LT(meanDifference(*sheetEnd, *sheetStill), 2) << "at the end it rests";
}

} // namespace
} // namespace kvr::test

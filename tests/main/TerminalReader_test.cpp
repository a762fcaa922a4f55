/*
 * Feeds a terminal reader through a pipe and checks which lines it hands on and when it reports
 * the end. The reader's callbacks fill a list under a mutex, and closing the write end makes the
 * input end, which fulfils a promise the test waits on before it compares the list.
 */
#include "shell/TerminalReader.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <unistd.h>

namespace kvr::test {
namespace {

class TerminalReaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(ends), 0); }
    void TearDown() override
    {
        close(ends[0]);
        if (ends[1] >= 0)
            close(ends[1]);
    }

    void write(const std::string& text) { ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size())); }

    // The write end goes back to -1 once a test closes it, so that TearDown does not close the
    // same descriptor twice.
    int ends[2] = {-1, -1};
    std::mutex mutex;
    std::vector<std::string> lines;
    std::promise<void> ended;
};

TEST_F(TerminalReaderTest, HandsOnEachLineThenTheEndOfTheInput)
{
    shell::TerminalReader reader(
        ends[0],
        [this](std::string line) {
            std::lock_guard lock(mutex);
            lines.push_back(std::move(line));
        },
        [this] { ended.set_value(); }, 64);
    // The two writes split "wait 1" in the middle, so a line must be joined across reads; the
    // empty line counts as a line, and "quit" is handed on without a newline.
    write("tap 出发\nwa");
    write("it 1\n\nquit");
    close(ends[1]);
    ends[1] = -1;
    ended.get_future().wait();
    std::lock_guard lock(mutex);
    EXPECT_EQ(lines, (std::vector<std::string>{"tap 出发", "wait 1", "", "quit"}));
}

TEST_F(TerminalReaderTest, CutsAnOverlongLineAndSkipsItsRest)
{
    shell::TerminalReader reader(
        ends[0],
        [this](std::string line) {
            std::lock_guard lock(mutex);
            lines.push_back(std::move(line));
        },
        [this] { ended.set_value(); }, 8);
    write("short\n" + std::string(30, 'x'));
    write(std::string(30'000, 'x') + "\nafter\n" + std::string(20, 'y'));
    close(ends[1]);
    ends[1] = -1;
    ended.get_future().wait();
    std::lock_guard lock(mutex);
    // With a limit of 8 an overlong line arrives as 9 characters, one past the limit, and the rest
    // is dropped up to the newline. The unfinished last line is cut the same way.
    EXPECT_EQ(lines, (std::vector<std::string>{"short", std::string(9, 'x'), "after", std::string(9, 'y')}));
}

TEST_F(TerminalReaderTest, StopsWhileNoLineComes)
{
    bool endTold = false;
    {
        // The write end stays open and silent, so the destructor has to return without input, and
        // stopping must not count as the end of the input.
        shell::TerminalReader reader(ends[0], [](std::string) {}, [&endTold] { endTold = true; }, 64);
    }
    EXPECT_FALSE(endTold);
}

} // namespace
} // namespace kvr::test

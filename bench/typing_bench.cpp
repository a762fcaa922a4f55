// Typing 10,000 characters through the driver, as the shell's "type" does: into a text view that
// grows with its text (as a comment or chat box asks its fitting size after every change), into a
// text view limited to 500 characters (it refuses the text whole, so it is typed a key at a time),
// into a plain text field, and into a field limited to 30 characters, which keeps the first 30.
// Each run starts from an empty input (emptying it is not timed).
#include "ui/Driver.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include "dispatch/MainQueue.h"
#include "foundation/Utf16.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kCharacters = 10'000;
constexpr size_t kFieldLimit = 30;
constexpr size_t kBoxLimit = 500;

const std::string& typedText()
{
    static const std::string text = [] {
        std::string made;
        const std::string words[] = {"今晚", "开黑", "吗", "？", "来", "一局", "王者", "荣耀", " ", "ok"};
        for (int i = 0; made.size() < static_cast<size_t>(kCharacters) * 3; ++i)
            made += words[i % 10];
        return made;
    }();
    return text;
}

/// The first `count` characters of the typed text (each of them one UTF-16 unit).
std::string typedCharacters(int count) { return ns::utf16::prefix(typedText(), static_cast<size_t>(count)); }

/// A box that grows with its text, as the app's comment and chat boxes do.
class GrowingBox final : public ui::TextViewDelegate {
public:
    void textViewDidChange(ui::TextView& box) override { benchmark::DoNotOptimize(box.sizeThatFits({box.bounds().width(), 0})); }
};

/// A box that takes at most kBoxLimit characters (UTF-16 units), as the chat box does.
class LimitedBox final : public ui::TextViewDelegate {
public:
    bool shouldChangeTextInRange(ui::TextView& box, ui::TextRange range, const std::string& replacement) override
    {
        return ui::utf16::length(box.text()) - range.length + ui::utf16::length(replacement) <= kBoxLimit;
    }
};

/// A field that takes at most kFieldLimit characters (UTF-16 units).
class LimitedField final : public ui::TextFieldDelegate {
public:
    bool shouldChangeCharactersInRange(ui::TextField& field, ui::TextRange range, const std::string& replacement) override
    {
        const auto changed = ui::utf16::replace(field.text(), range, replacement);
        return changed && ui::utf16::length(*changed) <= kFieldLimit;
    }
};

/// A screen holding one input, in a key window.
struct Screen {
    explicit Screen(std::shared_ptr<ui::View> input)
    {
        root->view()->addSubview(input);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        gcd::mainQueue().runUntilIdle();
    }
    std::shared_ptr<ui::ViewController> root = std::make_shared<ui::ViewController>();
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
};

void typeInto(benchmark::State& state, ui::View& input, size_t expectedLength)
{
    ui::Driver driver;
    const auto text = typedCharacters(kCharacters);
    for (auto _ : state) {
        state.PauseTiming();
        driver.clearText(input);
        state.ResumeTiming();
        driver.type(input, text);
    }
    if (ui::utf16::length(dynamic_cast<ui::TextInput&>(input).text()) != expectedLength)
        throw std::logic_error("the input did not keep what was typed");
}

/// Types into a text view of the chat box's size whose delegate is `delegate`.
void typeIntoATextView(benchmark::State& state, const std::shared_ptr<ui::TextViewDelegate>& delegate, size_t expectedLength)
{
    auto box = std::make_shared<ui::TextView>(ui::Rect{10, 100, 355, 80});
    box->setFont(ui::Font::systemFont(14));
    box->setDelegate(delegate);
    Screen screen(box);
    typeInto(state, *box, expectedLength);
}

void typeIntoAGrowingTextView(benchmark::State& state)
{
    typeIntoATextView(state, std::make_shared<GrowingBox>(), ui::utf16::length(typedCharacters(kCharacters)));
}

void typeIntoALimitedTextView(benchmark::State& state) { typeIntoATextView(state, std::make_shared<LimitedBox>(), kBoxLimit); }

void typeIntoATextField(benchmark::State& state)
{
    auto field = std::make_shared<ui::TextField>(ui::Rect{10, 100, 355, 30});
    Screen screen(field);
    typeInto(state, *field, ui::utf16::length(typedCharacters(kCharacters)));
}

void typeIntoALimitedTextField(benchmark::State& state)
{
    auto field = std::make_shared<ui::TextField>(ui::Rect{10, 100, 355, 30});
    const auto limit = std::make_shared<LimitedField>();
    field->delegate = limit;
    Screen screen(field);
    typeInto(state, *field, kFieldLimit);
}

BENCHMARK(typeIntoAGrowingTextView)->Unit(benchmark::kMillisecond);
BENCHMARK(typeIntoALimitedTextView)->Unit(benchmark::kMillisecond);
BENCHMARK(typeIntoATextField)->Unit(benchmark::kMillisecond);
BENCHMARK(typeIntoALimitedTextField)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

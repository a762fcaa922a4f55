// Reloading a table of 1,000 rows whose heights come from two labels measured by the text measurer,
// against pango laying out the same 2,000 texts on its own. Prints the ratio of the two.
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TextMeasurer.h"

#include "RatioMain.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

namespace {

constexpr int kRows = 1000;
constexpr double kTextWidth = 345;

struct Row {
    std::string title;
    std::string detail;
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> all = [] {
        std::vector<Row> made;
        for (int i = 0; i < kRows; ++i)
            made.push_back({"大神 " + std::to_string(i) + " 号 · 王者荣耀 钻石段位",
                            "接单 " + std::to_string(i * 7 % 300) + " 次,好评率 98%,离你 " + std::to_string(i % 20) +
                                ".5km,擅长打野和辅助,语音开黑随叫随到"});
        return made;
    }();
    return all;
}

const ui::Font& titleFont()
{
    static const ui::Font font = ui::Font::systemFont(15);
    return font;
}

const ui::Font& detailFont()
{
    static const ui::Font font = ui::Font::systemFont(13);
    return font;
}

/// Rows of two labels, each row as high as its measured texts.
class Gods final : public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    long numberOfRows(ui::TableView&, long) override { return kRows; }
    std::optional<double> heightForRow(ui::TableView&, ui::IndexPath path) override
    {
        const auto& row = rows()[static_cast<size_t>(path.row)];
        auto& measurer = ui::TextMeasurer::shared();
        return measurer.measure(row.title, titleFont(), kTextWidth).height +
               measurer.measure(row.detail, detailFont(), kTextWidth).height + 20;
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override
    {
        auto cell = table.dequeueReusableCell("god", path);
        const auto& row = rows()[static_cast<size_t>(path.row)];
        cell->textLabel()->setText(row.title);
        cell->detailTextLabel()->setText(row.detail);
        return cell;
    }
};

void tableReload(benchmark::State& state)
{
    auto gods = std::make_shared<Gods>();
    auto table = std::make_shared<ui::TableView>(ui::Rect{0, 0, 375, 603}, ui::TableViewStyle::Plain);
    // Subtitle cells: the default style has no detail label.
    table->registerCell("god", [](const std::string& id) {
        return std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, id);
    });
    table->setDataSource(gods);
    table->setDelegate(gods);
    for (auto _ : state) {
        table->reloadData();
        benchmark::DoNotOptimize(table->contentSize());
    }
}

PangoFontDescription* description(const ui::Font& font)
{
    PangoFontDescription* made = pango_font_description_new();
    pango_font_description_set_family(made, font.family.c_str());
    pango_font_description_set_absolute_size(made, font.pointSize * PANGO_SCALE);
    return made;
}

void pangoLayouts(benchmark::State& state)
{
    PangoContext* context = pango_font_map_create_context(pango_cairo_font_map_get_default());
    PangoFontDescription* title = description(titleFont());
    PangoFontDescription* detail = description(detailFont());
    for (auto _ : state) {
        double height = 0;
        for (const auto& row : rows()) {
            for (const auto& [text, font] : {std::pair{&row.title, title}, std::pair{&row.detail, detail}}) {
                PangoLayout* layout = pango_layout_new(context);
                pango_layout_set_font_description(layout, font);
                pango_layout_set_width(layout, static_cast<int>(kTextWidth * PANGO_SCALE));
                pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
                pango_layout_set_text(layout, text->c_str(), static_cast<int>(text->size()));
                int width = 0;
                int lines = 0;
                pango_layout_get_size(layout, &width, &lines);
                height += static_cast<double>(lines) / PANGO_SCALE;
                g_object_unref(layout);
            }
        }
        benchmark::DoNotOptimize(height);
    }
    pango_font_description_free(title);
    pango_font_description_free(detail);
    g_object_unref(context);
}

BENCHMARK(tableReload)->Unit(benchmark::kMillisecond);
BENCHMARK(pangoLayouts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return kvr::bench::runAndPrintRatio(argc, argv, "tableReload", "pangoLayouts", "table reload / pango layouts");
}

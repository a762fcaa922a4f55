// Reloading a table of 1,000 rows whose heights come from two labels measured by the text measurer,
// against pango laying out the same 2,000 texts on its own. Prints the ratio of the two.
#include "ui/Label.h"
#include "ui/TableView.h"
#include "ui/TextMeasurer.h"

#include "PangoBaseline.h"
#include "RatioMain.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kRows = 1000;
// Both benchmarks wrap their texts at this width, so that they lay out the same lines.
constexpr double kTextWidth = 345;

struct Row {
    std::string title;
    std::string detail;
};

// Made once and read by both benchmarks. Row 45 says 15 orders (45 * 7 = 315, less 300) and 5.5km.
// The titles all differ, but the details repeat every 300 rows: row 300 has the same one as row 0.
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
        // Two measured heights plus a fixed 20: texts of 18 and 16 would give a row of 54.
        return measurer.measure(row.title, titleFont(), kTextWidth).height +
               measurer.measure(row.detail, detailFont(), kTextWidth).height + 20;
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, ui::IndexPath path) override
    {
        // Needs a cell registered under "god", which tableReload does before it sets the data
        // source. A reused cell may still show another row, so both labels are set every time.
        auto cell = table.dequeueReusableCell("god", path);
        const auto& row = rows()[static_cast<size_t>(path.row)];
        cell->textLabel()->setText(row.title);
        cell->detailTextLabel()->setText(row.detail);
        return cell;
    }
};

void tableReload(benchmark::State& state)
{
    // This local pointer keeps the data source and delegate alive through the whole loop, however
    // the table holds them.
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
        // The content size depends on the row heights, so asking for it ties each pass to the
        // measuring.
        benchmark::DoNotOptimize(table->contentSize());
    }
}

void pangoLayouts(benchmark::State& state)
{
    const kvr::bench::PangoBaseline pango;
    // The descriptions are made once, outside the timed loop, from the same fonts as the table's.
    // This function owns them and frees them after the last pass.
    PangoFontDescription* title = kvr::bench::PangoBaseline::description(titleFont());
    PangoFontDescription* detail = kvr::bench::PangoBaseline::description(detailFont());
    for (auto _ : state) {
        double height = 0;
        // Only the text heights are summed, without the 20 per row; the sum exists so that the
        // layouts have a result that is used.
        for (const auto& row : rows())
            height += pango.height(row.title, title, kTextWidth) + pango.height(row.detail, detail, kTextWidth);
        benchmark::DoNotOptimize(height);
    }
    pango_font_description_free(title);
    pango_font_description_free(detail);
}

BENCHMARK(tableReload)->Unit(benchmark::kMillisecond);
BENCHMARK(pangoLayouts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The names must match the registered functions. The table comes first, so a result above 1 is
    // what the table adds over bare pango.
    return kvr::bench::runAndPrintRatio(argc, argv, "tableReload", "pangoLayouts", "table reload / pango layouts");
}

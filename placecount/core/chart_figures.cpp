#include "chart_figures.h"

#include "counter.h"

#include <utility>

namespace placecount {

ChartFigures ChartFiguresFor(std::int32_t side, std::int32_t currentK, std::optional<Rate> rate)
{
    ChartFigures figures{{}, -1};
    if (side < Counter::SmallestSide || side > Counter::LargestSide)
        return figures;
    const std::int32_t cells = side * side;
    for (std::int32_t k = Counter::FewestTreasures; k <= Counter::MostTreasuresOn(side); ++k) {
        ChartRow row{k, Binomial(cells, k), std::nullopt, std::nullopt};
        if (rate) {
            row.Seconds = RunSeconds(row.Count, *rate);
            row.Band = BandOf(*row.Seconds);
        }
        if (k == currentK)
            figures.Current = static_cast<int>(figures.Rows.size());
        figures.Rows.push_back(std::move(row));
    }
    return figures;
}

}  // namespace placecount

/*
 * Turns the tables of results.db into one HTML page of Vega-Lite charts. WriteReport queries the
 * database, shapes the rows into JSON records and joins them to a drawing spec through Chart; the
 * collected charts then go into the page as a JavaScript constant that the page's own script
 * draws. Means with a spread (ARPDAU, LTV, paired differences) are worked out here by
 * MeanInterval, while the other figures come ready from SQL. Variants are read first, because
 * their order decides which one is the baseline of the paired chart.
 */
#include "app/sim/report.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "app/sim/sqlite_db.h"

namespace app::sim {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// SQLite may hand back a whole number as an integer and a fraction as a double, so both are
// accepted. Text or any other kind of value counts as 0 instead of failing.
double Real(const Value& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d;
  return 0.0;
}

// Integers keep their exact digits. Stricter than Real: a value that is neither text, integer nor
// double makes std::get throw.
std::string TextOf(const Value& v) {
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  return fmt::format("{}", std::get<double>(v));
}

// Rows of a query as JSON objects with the given field names.
Json Records(SqliteDb& db, const std::string& sql, std::initializer_list<const char*> names) {
  Json out = Json::array();
  for (const Row& r : db.Query(sql)) {
    Json o = Json::object();
    std::size_t i = 0;
    for (const char* n : names) {
      // Names are matched to columns by position, so their order must follow the SELECT list. Too
      // few columns throws std::out_of_range; extra columns are ignored.
      const Value& v = r.at(i++);
      if (std::holds_alternative<std::string>(v)) {
        o[n] = std::get<std::string>(v);
      } else {
        // Numbers leave as doubles, which the charts' JavaScript treats the same as integers.
        o[n] = Real(v);
      }
    }
    out.push_back(std::move(o));
  }
  return out;
}

// Mean with a 95% interval (normal approximation) of a sample.
struct Interval {
  double mean = 0.0, lo = 0.0, hi = 0.0;
  std::size_t n = 0;
};
Interval MeanInterval(const std::vector<double>& xs) {
  Interval i;
  i.n = xs.size();
  if (xs.empty()) return i;
  double sum = 0.0;
  for (double x : xs) sum += x;
  i.mean = sum / static_cast<double>(xs.size());
  double ss = 0.0;
  for (double x : xs) ss += (x - i.mean) * (x - i.mean);
  const double sd = xs.size() > 1 ? std::sqrt(ss / static_cast<double>(xs.size() - 1)) : 0.0;
  const double half = 1.96 * sd / std::sqrt(static_cast<double>(xs.size()));
  i.lo = i.mean - half;
  i.hi = i.mean + half;
  return i;
}

// Fills in what every chart shares. The title is kept twice: inside the spec for drawing, and
// beside it for the page script's error messages. It is copied into the spec first because the
// return statement moves it away.
Json Chart(std::string title, Json data, Json spec) {
  spec["$schema"] = "https://vega.github.io/schema/vega-lite/v5.json";
  spec["title"] = title;
  spec["data"] = {{"values", std::move(data)}};
  // Sizes are only defaults, so a caller that wants narrower panels must set width before calling.
  // A faceted spec gets no height here because its inner spec carries its own.
  if (!spec.contains("width")) spec["width"] = 520;
  if (!spec.contains("height") && !spec.contains("facet")) spec["height"] = 260;
  return {{"title", std::move(title)}, {"spec", std::move(spec)}};
}

// A minimum tick step of 1 keeps a short run from showing fractional days on the axis.
Json DayAxis() {
  return {{"field", "day"},
          {"type", "quantitative"},
          {"title", "day since install"},
          {"axis", {{"tickMinStep", 1}, {"format", "d"}}}};
}

Json Color() {
  return {{"field", "variant"}, {"type", "nominal"}, {"title", "variant"}};
}

// A line of means with its 95% band, by variant over days.
Json BandedLine(const std::string& y) {
  // The band comes first so that the line lies on top of it. It takes lo and hi straight from the
  // records, so the data must carry day, variant, mean, lo and hi, as the intervals lambda
  // produces them. Both layers colour by variant, which gives a band the same colour as its line.
  return {
      {"layer", Json::array({{{"mark", {{"type", "errorband"}, {"opacity", 0.25}}},
                              {"encoding",
                               {{"x", DayAxis()},
                                {"y", {{"field", "lo"}, {"type", "quantitative"}, {"title", y}}},
                                {"y2", {{"field", "hi"}}},
                                {"color", Color()}}}},
                             {{"mark", {{"type", "line"}, {"point", true}}},
                              {"encoding",
                               {{"x", DayAxis()},
                                {"y", {{"field", "mean"}, {"type", "quantitative"}, {"title", y}}},
                                {"color", Color()}}}}})}};
}

Json GroupedBars(const char* x, const char* y, const char* xTitle, const char* yTitle,
                 const char* colorField = "variant") {
  // xOffset sets the bars of one x value side by side; with colour alone Vega-Lite would stack
  // them. The result is a plain JSON object, and callers add columns, sorting or tooltip fields to
  // it before passing it to Chart.
  return {{"mark", "bar"},
          {"encoding",
           {{"x", {{"field", x}, {"type", "nominal"}, {"title", xTitle}}},
            {"xOffset", {{"field", colorField}}},
            {"y", {{"field", y}, {"type", "quantitative"}, {"title", yTitle}}},
            {"color", {{"field", colorField}, {"type", "nominal"}}},
            {"tooltip", Json::array({{{"field", x}}, {{"field", colorField}}, {{"field", y}}})}}}};
}

std::string Escaped(const std::string& json) {
  // Inside a <script> element "</" would end it early.
  std::string out;
  out.reserve(json.size());
  for (std::size_t i = 0; i < json.size(); ++i) {
    if (json[i] == '<' && i + 1 < json.size() && json[i + 1] == '/') {
      // "<\/" is a valid escape for the same two characters in JSON and JavaScript strings, so
      // "a</b" becomes "a<\/b" in the page and reads back unchanged. A '<' can occur only inside
      // strings in JSON, so the structure is not touched.
      out += "<\\/";
      ++i;
    } else {
      out += json[i];
    }
  }
  return out;
}

}  // namespace

void WriteReport(const fs::path& dir) {
  SqliteDb db(dir / "results.db", true);
  std::vector<std::string> variants;
  // The order matters later: variants[0] is what the others are compared with, and intervals emits
  // its records in this order.
  for (const Row& r : db.Query("SELECT variant FROM variants ORDER BY variant_index")) {
    variants.push_back(std::get<std::string>(r[0]));
  }
  Json charts = Json::array();

  {
    const Json y = {{"field", "share"},
                    {"type", "quantitative"},
                    {"title", "players active"},
                    {"axis", {{"format", "%"}}}};
    // The line, and the D1, D7 and D30 points labelled with their share.
    const Json marked = {{"filter", "datum.day == 1 || datum.day == 7 || datum.day == 30"}};
    // A share of 0.123 on day 7 becomes the label "D7 12%". The filter runs only in the text
    // layer, so the line still shows every day.
    const Json label = {{"calculate", "'D' + datum.day + ' ' + format(datum.share, '.0%')"},
                        {"as", "label"}};
    Json spec = {
        {"layer",
         Json::array({{{"mark", {{"type", "line"}, {"point", true}}},
                       {"encoding", {{"x", DayAxis()}, {"y", y}, {"color", Color()}}}},
                      {{"transform", Json::array({marked, label})},
                       {"mark", {{"type", "text"}, {"dy", -10}, {"align", "left"}, {"dx", 4}}},
                       {"encoding",
                        {{"x", DayAxis()},
                         {"y", y},
                         {"text", {{"field", "label"}}},
                         {"color", Color()}}}}})}};
    charts.push_back(Chart("Retention by day since install (D1, D7, D30)",
                           Records(db, "SELECT variant, day, share FROM retention ORDER BY rowid",
                                   {"variant", "day", "share"}),
                           std::move(spec)));
  }

  // ARPDAU (revenue per active player on a day) and cumulative revenue per player (LTV).
  std::map<std::pair<std::string, int64_t>, std::vector<double>> daily, cumulative;
  for (const Row& r : db.Query("SELECT variant, day, active, revenue, cumulative_revenue FROM "
                               "player_days ORDER BY rowid")) {
    const auto key = std::make_pair(std::get<std::string>(r[0]), std::get<int64_t>(r[1]));
    // The two samples have different denominators. A player who was not active that day is left
    // out of ARPDAU but still counts in LTV with the revenue earned so far. With one active player
    // earning 0.02 and one absent, ARPDAU averages one value and LTV averages two.
    if (Real(r[2]) > 0) daily[key].push_back(Real(r[3]));
    cumulative[key].push_back(Real(r[4]));
  }
  auto intervals = [&](const std::map<std::pair<std::string, int64_t>, std::vector<double>>& m) {
    Json out = Json::array();
    for (const std::string& v : variants) {
      // The map sorts by variant name, so the outer loop over variants is what restores
      // variant_index order. Within a variant the days come out ascending, because the day is the
      // second part of the key.
      for (const auto& [key, xs] : m) {
        if (key.first != v) continue;
        const Interval i = MeanInterval(xs);
        out.push_back({{"variant", v},
                       {"day", key.second},
                       {"mean", i.mean},
                       {"lo", i.lo},
                       {"hi", i.hi},
                       {"players", i.n}});
      }
    }
    return out;
  };
  charts.push_back(Chart("ARPDAU (USD per active player per day, 95% interval)", intervals(daily),
                         BandedLine("USD per active player")));
  charts.push_back(Chart("Cumulative revenue per player, LTV (USD, 95% interval)",
                         intervals(cumulative), BandedLine("USD per player")));

  // DISTINCT counts a player once per level however many times the level was completed. A level
  // nobody completed under a variant yields no row and therefore no bar.
  charts.push_back(Chart(
      "Level funnel: players who completed each level",
      Records(db,
              "SELECT l.variant, l.level, COUNT(DISTINCT l.player) FROM levels l JOIN variants v "
              "ON v.variant = l.variant WHERE l.result = 'completed' GROUP BY v.variant_index, "
              "l.level ORDER BY v.variant_index, l.level",
              {"variant", "level", "players"}),
      {{"mark", "bar"},
       {"encoding",
        {{"x", {{"field", "level"}, {"type", "ordinal"}, {"title", "level"}}},
         {"xOffset", {{"field", "variant"}}},
         {"y", {{"field", "players"}, {"type", "quantitative"}, {"title", "players"}}},
         {"color", Color()}}}}));

  {
    Json spec = GroupedBars("format", "impressions", "format", "impressions");
    // Gives each network its own panel. The width applies per panel, so it is set to 240 here
    // before Chart can put in its wider default.
    spec["encoding"]["column"] = {{"field", "network"}, {"type", "nominal"}};
    spec["width"] = 240;
    charts.push_back(
        Chart("Impressions by format and network",
              Records(db,
                      "SELECT a.variant, a.format, a.network, SUM(a.impressions) FROM ads a JOIN "
                      "variants v ON v.variant = a.variant GROUP BY v.variant_index, a.format, "
                      "a.network ORDER BY v.variant_index, a.format, a.network",
                      {"variant", "format", "network", "impressions"}),
              spec));
  }
  {
    Json spec = GroupedBars("format", "fill", "format", "fill (loads filled)");
    spec["encoding"]["column"] = {{"field", "network"}, {"type", "nominal"}};
    spec["encoding"]["y"]["axis"] = {{"format", "%"}};
    spec["width"] = 240;
    // The cast avoids integer division, which would turn 3 filled of 4 loads into 0 instead of
    // 0.75. The two-argument MAX keeps the divisor at 1 or more, so a group without loads shows 0
    // rather than NULL.
    charts.push_back(Chart(
        "Fill by format and network",
        Records(db,
                "SELECT f.variant, f.format, f.network, CAST(SUM(f.filled) AS REAL) / "
                "MAX(SUM(f.loads), 1), SUM(f.loads) FROM fill f JOIN variants v ON v.variant = "
                "f.variant GROUP BY v.variant_index, f.format, f.network ORDER BY "
                "v.variant_index, f.format, f.network",
                {"variant", "format", "network", "fill", "loads"}),
        spec));
  }
  charts.push_back(
      Chart("Revenue by placement (USD)",
            Records(db,
                    "SELECT a.variant, a.placement, SUM(a.revenue) FROM ads a JOIN variants v ON "
                    "v.variant = a.variant GROUP BY v.variant_index, a.placement ORDER BY "
                    "v.variant_index, a.placement",
                    {"variant", "placement", "revenue"}),
            GroupedBars("placement", "revenue", "placement", "USD")));
  // A player who triggered the same event on several days or launches counts once for it.
  charts.push_back(Chart(
      "One-day revenue threshold events: players who reached each",
      Records(db,
              "SELECT e.variant, e.name, COUNT(DISTINCT e.player) FROM events e JOIN variants v "
              "ON v.variant = e.variant WHERE e.service = 'Firebase' AND e.name LIKE "
              "'AdLTV_OneDay%' GROUP BY v.variant_index, e.name ORDER BY v.variant_index, e.name",
              {"variant", "event", "players"}),
      GroupedBars("event", "players", "event", "players")));
  // The 2 in GROUP BY and ORDER BY means the second output column, so launches are grouped by the
  // label shown, not by the raw column. Launches are counted here, not players.
  charts.push_back(
      Chart("Consent outcomes (launches)",
            Records(db,
                    "SELECT l.variant, CASE WHEN l.consent = '' THEN '(none)' ELSE l.consent END, "
                    "COUNT(*) FROM launches l JOIN variants v ON v.variant = l.variant GROUP BY "
                    "v.variant_index, 2 ORDER BY v.variant_index, 2",
                    {"variant", "outcome", "launches"}),
            GroupedBars("outcome", "launches", "consent outcome", "launches")));
  {
    Json spec = GroupedBars("band", "players", "device rating band", "players");
    // Without an explicit order the bands would sort alphabetically, putting High before Low. The
    // names must match the rating_band values exactly.
    spec["encoding"]["x"]["sort"] = Json::array({"Poor", "Low", "Medium", "High", "UltraHigh"});
    spec["encoding"]["tooltip"].push_back({{"field", "revenue_per_player"}, {"format", ".5f"}});
    charts.push_back(Chart(
        "Device rating bands (players; revenue per player in the tooltip)",
        Records(db,
                "SELECT p.variant, p.rating_band, COUNT(*), AVG(p.revenue) FROM players p JOIN "
                "variants v ON v.variant = p.variant GROUP BY v.variant_index, p.rating_band "
                "ORDER BY v.variant_index, p.rating_band",
                {"variant", "band", "players", "revenue_per_player"}),
        spec));
  }
  // With a single variant there is nothing to compare, so the page then has ten charts instead of
  // eleven.
  if (variants.size() >= 2) {
    // Each player against the same player under the first variant.
    const std::vector<Row> per = db.Query(
        "SELECT p.variant, p.player, p.revenue, p.launches, "
        "(SELECT COUNT(*) FROM levels x WHERE x.variant = p.variant AND x.player = p.player AND "
        "x.result = 'completed'), "
        "(SELECT COALESCE(SUM(impressions), 0) FROM ads a WHERE a.variant = p.variant AND "
        "a.player = p.player AND a.format = 'Interestitial'), "
        "(SELECT COALESCE(MAX(active), 0) FROM player_days d WHERE d.variant = p.variant AND "
        "d.player = p.player AND d.day = 1) FROM players p ORDER BY rowid");
    // Entry m labels column m + 2 of the query above, after variant and player. Adding or moving a
    // metric means changing the SELECT list, this array, the array size and both loops together.
    const char* metrics[] = {"revenue per player (USD)", "launches per player",
                             "levels completed per player", "interstitials per player",
                             "D1 retention"};
    std::map<std::string, std::map<int64_t, std::array<double, 5>>> values;
    for (const Row& r : per) {
      auto& v = values[std::get<std::string>(r[0])][std::get<int64_t>(r[1])];
      for (int m = 0; m < 5; ++m)
        v[static_cast<std::size_t>(m)] = Real(r[static_cast<std::size_t>(m) + 2]);
    }
    Json data = Json::array();
    // This reference stays valid although values[...] below may insert entries, because std::map
    // does not move its elements.
    const auto& base = values[variants[0]];
    for (std::size_t k = 1; k < variants.size(); ++k) {
      for (int m = 0; m < 5; ++m) {
        std::vector<double> diffs;
        for (const auto& [player, v] : values[variants[k]]) {
          // Only players present under both variants form a pair; the rest are dropped, and
          // "pairs" reports how many remained.
          auto it = base.find(player);
          if (it != base.end())
            diffs.push_back(v[static_cast<std::size_t>(m)] -
                            it->second[static_cast<std::size_t>(m)]);
        }
        // The interval is taken over per-player differences, so variation between players that
        // both variants share cancels out. Baseline values 2 and 5 against 3 and 7 give
        // differences 1 and 2: mean 1.5, interval 0.52 to 2.48. A positive mean says the later
        // variant is higher than the first, and an interval that spans the dashed line at 0 leaves
        // the direction open.
        const Interval i = MeanInterval(diffs);
        data.push_back({{"variant", variants[k] + " - " + variants[0]},
                        {"metric", metrics[m]},
                        {"mean", i.mean},
                        {"lo", i.lo},
                        {"hi", i.hi},
                        {"pairs", i.n}});
      }
    }
    // One row per metric, each with its own x scale, since dollars, counts and a 0-to-1 retention
    // would flatten each other on a common one. The step height lets a row grow with the number of
    // variants compared.
    Json spec = {
        {"facet",
         {{"row",
           {{"field", "metric"},
            {"type", "nominal"},
            {"title", nullptr},
            {"header",
             {{"labelAngle", 0},
              {"labelOrient", "top"},
              {"labelAnchor", "start"},
              {"labelFontSize", 12},
              {"labelFontWeight", "bold"}}}}}}},
        {"resolve", {{"scale", {{"x", "independent"}}}}},
        {"spec",
         {{"width", 520},
          {"height", {{"step", 22}}},
          {"layer",
           Json::array({{{"mark", "rule"},
                         {"encoding",
                          {{"y", {{"field", "variant"}, {"type", "nominal"}, {"title", nullptr}}},
                           {"x",
                            {{"field", "lo"},
                             {"type", "quantitative"},
                             {"title", "paired difference (95% interval)"}}},
                           {"x2", {{"field", "hi"}}}}}},
                        {{"mark", {{"type", "point"}, {"filled", true}}},
                         {"encoding",
                          {{"y", {{"field", "variant"}, {"type", "nominal"}}},
                           {"x", {{"field", "mean"}, {"type", "quantitative"}}},
                           {"tooltip", Json::array({{{"field", "mean"}},
                                                    {{"field", "lo"}},
                                                    {{"field", "hi"}},
                                                    {{"field", "pairs"}}})}}}},
                        {{"mark", {{"type", "rule"}, {"strokeDash", {2, 2}}, {"color", "grey"}}},
                         {"encoding", {{"x", {{"datum", 0}}}}}}})}}}};
    charts.push_back(Chart("Paired differences against " + variants[0] + " (same players)",
                           std::move(data), std::move(spec)));
  }

  const ChartLibraries libs = BundledChartLibraries();
  std::string html;
  html += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
  html +=
      "<title>Onslaught simulation report</title>\n<style>\n"
      "body{font-family:sans-serif;margin:24px;color:#222}"
      ".chart{margin:18px 0;padding:8px;border:1px solid #ddd;border-radius:6px;"
      "display:inline-block;vertical-align:top}"
      "#status{color:#555}\n</style>\n";
  // Scripts run in page order, and vega-lite and vega-embed build on the ones before them, so this
  // order must stay. Empty texts give empty script elements, and the page script then reports the
  // missing libraries.
  for (std::string_view lib : {libs.vega, libs.vegaLite, libs.vegaEmbed}) {
    html += "<script>\n";
    html += lib;
    html += "\n</script>\n";
  }
  html += "</head>\n<body>\n<h1>Onslaught simulation report</h1>\n";
  std::string names;
  for (const std::string& v : variants) names += (names.empty() ? "" : ", ") + v;
  // A SELECT without FROM returns exactly one row, so at(0) holds even for empty tables. Players
  // are distinct across variants, so the same player under two variants counts once. Days start at
  // 0, hence MAX(day) + 1: a last day of 6 means 7 days.
  const Row totals =
      db.Query(
            "SELECT (SELECT COUNT(DISTINCT player) FROM players), (SELECT COUNT(*) FROM launches), "
            "(SELECT COUNT(*) FROM launches WHERE failed = 1), (SELECT MAX(day) + 1 FROM "
            "retention)")
          .at(0);
  html += fmt::format(
      "<p>{} players over {} days, variants: {}; {} launches, {} failed. Every figure comes from "
      "real launches of the game and SDK; the tables are in results.db and csv/.</p>\n",
      TextOf(totals[0]), TextOf(totals[3]), names, TextOf(totals[1]), TextOf(totals[2]));
  html += "<p id=\"status\">drawing charts...</p>\n";
  for (std::size_t i = 0; i < charts.size(); ++i) {
    // The number in the id is the chart's index in the JavaScript array, which is how the script
    // finds the element to draw into.
    html += fmt::format("<div class=\"chart\" id=\"chart-{}\"></div>\n", i);
  }
  html += "<script>\nconst charts = " + Escaped(charts.dump()) + ";\n";
  // Error counting is hooked up before any drawing, so failures during drawing are included. Each
  // chart catches its own failure, so one bad spec does not stop the rest and the status can read
  // "9 of 10 charts drawn". The outcome is also left in data attributes: errors and charts on the
  // body, rendered on each drawn element. When the libraries are missing, charts is never set and
  // errors becomes 1.
  html += R"(const status = document.getElementById('status');
let errors = 0;
const noteError = () => { errors++; document.body.dataset.errors = String(errors); };
window.addEventListener('error', noteError);
const consoleError = console.error.bind(console);
console.error = (...args) => { noteError(); consoleError(...args); };
document.body.dataset.errors = '0';
if (typeof vegaEmbed === 'undefined') {
  status.textContent = 'the chart libraries were not bundled into this build (no npm at build time)';
  console.error('vega-embed missing');
} else {
  let drawn = 0;
  Promise.all(charts.map((c, i) =>
    vegaEmbed('#chart-' + i, c.spec, {actions: false, renderer: 'svg'}).then(() => {
      document.getElementById('chart-' + i).dataset.rendered = 'yes';
      drawn++;
    }).catch(e => console.error('chart ' + c.title + ': ' + e))
  )).then(() => {
    status.textContent = drawn + ' of ' + charts.length + ' charts drawn';
    document.body.dataset.charts = drawn + '/' + charts.length;
  });
}
</script>
</body>
</html>
)";
  // The page is built under a temporary name and renamed once complete, so a failed write leaves
  // an earlier report.html as it was.
  const fs::path part = dir / "report.html.part";
  {
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << html;
    // Flushing first brings buffered write errors into the stream state, so the check catches a
    // full disk as well as a file that could not be opened. The block closes the file before the
    // rename, which Windows may otherwise refuse.
    out.flush();
    if (!out) throw std::runtime_error(part.string() + ": cannot write");
  }
  fs::rename(part, dir / "report.html");
}

}  // namespace app::sim

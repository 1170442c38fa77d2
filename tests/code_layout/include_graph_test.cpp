// No file of the program includes another that includes it back, directly or through
// others: a circle makes every file on it rebuild with each of the others and lets no
// part of it be understood, tested or reused without the rest. Counted twice: file by
// file, and with a header and its source as one unit, since a source including a header
// that includes the source's own header closes a circle between the two units too.
//
// And every include goes down: each file belongs to a layer (the window kit, the board,
// the searches, the runs, the views, the application), and includes only files of its own
// layer and of those it stands on. The board and the searches then build, test and run
// without a window, and the command line without the views.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;

const fs::path SOURCE_DIR{PV_SOURCE_DIR};
// The program's own folders; the tests, benchmarks and tools stand outside the program.
const std::vector<std::string> PROGRAM_FOLDERS{".", "board", "files", "mazes", "search", "run", "ui", "app", "web",
                                               "subprojects/windowkit/include",
                                               "subprojects/windowkit/src"};
// Where an #include "..." is looked for after the including file's own folder.
const std::vector<std::string> INCLUDE_PATH{".", "subprojects/windowkit/include",
                                            "subprojects/windowkit/src"};

std::string source_name(const fs::path& path) {
    return path.lexically_normal().generic_string();
}

// The name in `#include "name"`, or nothing for any other line. (No std::regex: GCC 12
// warns inside it under the sanitizers' optimisation.)
std::optional<std::string> included_name(const std::string& line) {
    const auto skip_blanks = [&](std::size_t at) { return line.find_first_not_of(" \t", at); };
    std::size_t at = skip_blanks(0);
    if (at == std::string::npos || line[at] != '#') return std::nullopt;
    at = skip_blanks(at + 1);
    const std::string directive = "include";
    if (at == std::string::npos || line.compare(at, directive.size(), directive) != 0) {
        return std::nullopt;
    }
    at = skip_blanks(at + directive.size());
    if (at == std::string::npos || line[at] != '"') return std::nullopt;
    const std::size_t end = line.find('"', at + 1);
    if (end == std::string::npos) return std::nullopt;
    return line.substr(at + 1, end - at - 1);
}

// Each program file (relative to the source folder) and the program files it includes.
Graph include_graph() {
    std::set<std::string> files;
    for (const std::string& folder : PROGRAM_FOLDERS) {
        for (const fs::directory_entry& entry : fs::directory_iterator(SOURCE_DIR / folder)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".h" || extension == ".cpp") {
                files.insert(source_name(fs::path(folder) / entry.path().filename()));
            }
        }
    }
    Graph graph;
    for (const std::string& file : files) {
        std::set<std::string>& included = graph[file];
        std::ifstream in(SOURCE_DIR / file);
        for (std::string line; std::getline(in, line);) {
            const std::optional<std::string> name = included_name(line);
            if (!name) continue;
            std::vector<fs::path> bases{fs::path(file).parent_path()};
            bases.insert(bases.end(), INCLUDE_PATH.begin(), INCLUDE_PATH.end());
            for (const fs::path& base : bases) {
                const std::string candidate = source_name(base / *name);
                if (files.count(candidate) != 0) {
                    included.insert(candidate);
                    break;
                }
            }
        }
    }
    return graph;
}

// The graph with a header and its source merged into one unit, named without extension.
Graph unit_graph(const Graph& files) {
    const auto unit = [](const std::string& file) {
        return source_name(fs::path(file).replace_extension());
    };
    Graph units;
    for (const auto& [file, included] : files) {
        std::set<std::string>& uses = units[unit(file)];
        for (const std::string& other : included) {
            if (unit(other) != unit(file)) uses.insert(unit(other));
        }
    }
    return units;
}

// A circle of the graph, first node repeated at its end ("a -> b -> a"), or "" for none.
std::string circle_in(const Graph& graph) {
    enum class Seen { Not, OnPath, Done };
    std::map<std::string, Seen> seen;
    std::vector<std::string> path;
    std::string found;
    const auto visit = [&](const auto& self, const std::string& node) -> void {
        seen[node] = Seen::OnPath;
        path.push_back(node);
        const auto edges = graph.find(node);
        if (edges != graph.end()) {
            for (const std::string& next : edges->second) {
                if (!found.empty()) break;
                if (seen[next] == Seen::OnPath) {
                    const auto from = std::find(path.begin(), path.end(), next);
                    for (auto it = from; it != path.end(); ++it) found += *it + " -> ";
                    found += next;
                } else if (seen[next] == Seen::Not) {
                    self(self, next);
                }
            }
        }
        path.pop_back();
        seen[node] = Seen::Done;
    };
    for (const auto& entry : graph) {
        if (found.empty() && seen[entry.first] == Seen::Not) visit(visit, entry.first);
    }
    return found;
}

// ---- Layers ----

// The program's layers, lowest first.
enum class Layer { Kit, Board, Search, Run, Views, App };

std::ostream& operator<<(std::ostream& out, Layer layer) {
    static const std::map<Layer, std::string> names{{Layer::Kit, "kit"},     {Layer::Board, "board"},
                                                    {Layer::Search, "search"}, {Layer::Run, "run"},
                                                    {Layer::Views, "views"}, {Layer::App, "app"}};
    return out << names.at(layer);
}

// What each layer may include besides itself: the layers it stands on. The window kit and
// the board stand side by side, each on nothing; the searches on the board alone; the runs
// (recorded, compared, read from a benchmark) on the searches, without a window.
const std::map<Layer, std::set<Layer>> STANDS_ON{
    {Layer::Kit, {}},
    {Layer::Board, {}},
    {Layer::Search, {Layer::Board}},
    {Layer::Run, {Layer::Board, Layer::Search}},
    {Layer::Views, {Layer::Kit, Layer::Board, Layer::Search, Layer::Run}},
    {Layer::App, {Layer::Kit, Layer::Board, Layer::Search, Layer::Run, Layer::Views}},
};

// The one table of where each file belongs. An entry ending in '/' is a folder and takes
// every file under it; any other is a name at the top folder, and takes its header and
// its source. The longest entry that matches decides. The folders are named for their
// layers; the names at the top are the program's own core, which stays there.
const std::vector<std::pair<std::string, Layer>> LAYER_OF{
    {"subprojects/windowkit/", Layer::Kit},
    {"board/", Layer::Board},
    {"files/", Layer::Board},
    {"mazes/", Layer::Board},
    {"Cell", Layer::Board},
    {"DemoMazes", Layer::Board},
    {"demo_mazes", Layer::Board},
    {"Grid", Layer::Board},
    {"GridException", Layer::Board},
    {"search/", Layer::Search},
    {"Pathfinder", Layer::Search},
    {"run/", Layer::Run},
    {"ui/", Layer::Views},
    // The header through which the interaction layer's parts are found together.
    {"Utils", Layer::Views},
    {"app/", Layer::App},
    {"web/", Layer::App},
    {"main", Layer::App},
};

// The layer of a program file (relative to the source folder), or none where the table
// has no entry for it.
std::optional<Layer> layer_of(const std::string& file) {
    const std::string unit = source_name(fs::path(file).replace_extension());
    std::optional<Layer> found;
    std::size_t matched = 0;
    for (const auto& [entry, layer] : LAYER_OF) {
        const bool folder = entry.back() == '/';
        const bool matches = folder ? unit.rfind(entry, 0) == 0 : unit == entry;
        if (matches && entry.size() > matched) {
            found = layer;
            matched = entry.size();
        }
    }
    return found;
}

bool may_include(Layer from, Layer to) { return from == to || STANDS_ON.at(from).count(to) != 0; }

// Every include of `files` that goes to a layer its file does not stand on, as (file,
// included), in the graph's order.
std::vector<std::pair<std::string, std::string>> includes_going_up(const Graph& files) {
    std::vector<std::pair<std::string, std::string>> up;
    for (const auto& [file, included] : files) {
        const std::optional<Layer> from = layer_of(file);
        if (!from) continue;
        for (const std::string& other : included) {
            const std::optional<Layer> to = layer_of(other);
            if (to && !may_include(*from, *to)) up.emplace_back(file, other);
        }
    }
    return up;
}

TEST(Layers, EveryProgramFileHasOne) {
    for (const auto& [file, included] : include_graph()) {
        EXPECT_TRUE(layer_of(file).has_value()) << file << ": enter it, or its folder, in LAYER_OF";
    }
}

TEST(Layers, TheTableSaysWhereAFileBelongs) {
    struct Case {
        const char* file;
        Layer layer;
    };
    const Case cases[] = {
        {"Grid.h", Layer::Board},        {"Grid.cpp", Layer::Board},
        {"GridException.h", Layer::Board},  // not taken for Grid's by its first letters
        {"search/Race.cpp", Layer::Search}, {"ui/GridDrawing.cpp", Layer::Views},
        {"subprojects/windowkit/src/Touch.h", Layer::Kit},
        {"ui/ComparisonPage.cpp", Layer::Views},
        {"run/Comparison.h", Layer::Run},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(layer_of(c.file).has_value()) << c.file;
        EXPECT_EQ(*layer_of(c.file), c.layer) << c.file;
    }
    EXPECT_FALSE(layer_of("Unknown.h").has_value());
    EXPECT_FALSE(layer_of("search_extra/Finder.h").has_value()) << "a folder is matched whole";
}

TEST(Layers, FindsAnIncludeThatGoesUpOrAcross) {
    const Graph files{
        {"Grid.h", {"board/Moves.h", "subprojects/windowkit/include/WindowKit.h"}},
        {"Grid.cpp", {"Grid.h", "ui/Palette.h"}},
        {"Pathfinder.h", {"Grid.h", "subprojects/windowkit/include/WindowKit.h"}},
        {"search/Registry.cpp", {"Pathfinder.h", "search/Registry.h"}},
        {"run/ScenarioRunner.cpp", {"search/Registry.h", "ui/Text.h"}},
        {"ui/SidePanel.cpp", {"Grid.h", "run/Comparison.h", "subprojects/windowkit/include/WindowKit.h"}},
        {"subprojects/windowkit/src/Touch.cpp", {"Grid.h"}},
        {"main.cpp", {"app/Application.h", "app/CommandLine.h"}},
    };
    using Up = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(includes_going_up(files), (Up{
                                            {"Grid.cpp", "ui/Palette.h"},
                                            {"Grid.h", "subprojects/windowkit/include/WindowKit.h"},
                                            {"Pathfinder.h", "subprojects/windowkit/include/WindowKit.h"},
                                            {"run/ScenarioRunner.cpp", "ui/Text.h"},
                                            {"subprojects/windowkit/src/Touch.cpp", "Grid.h"},
                                        }));
}

TEST(Layers, EveryIncludeGoesToTheSameLayerOrOneItStandsOn) {
    for (const auto& [file, included] : includes_going_up(include_graph())) {
        ADD_FAILURE() << file << " (" << *layer_of(file) << ") includes " << included << " ("
                      << *layer_of(included) << ")";
    }
}

TEST(IncludeGraph, ReadsTheProgramsIncludes) {
    // The check below means something only if the includes were found.
    const Graph graph = include_graph();
    ASSERT_TRUE(graph.count("app/Application.h"));
    EXPECT_TRUE(graph.at("app/Application.h").count("run/RunControl.h"));
    EXPECT_TRUE(graph.at("ui/LiveEndDrag.h").count("run/RunControl.h"));
    EXPECT_TRUE(graph.at("ui/GridDrawing.cpp").count("subprojects/windowkit/include/WindowKit.h"));
    EXPECT_TRUE(graph.at("files/MapFile.cpp").count("files/MapFile.h"));
}

TEST(IncludeGraph, FindsACircleWhereThereIsOne) {
    const Graph files{{"A.h", {"B.h"}}, {"B.h", {}}, {"B.cpp", {"B.h", "A.h"}}};
    EXPECT_EQ(circle_in(files), "");
    EXPECT_EQ(circle_in(unit_graph(files)), "A -> B -> A");
    EXPECT_EQ(circle_in({{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}), "a -> b -> c -> a");
}

TEST(IncludeGraph, NoFileIncludesItselfBack) {
    const Graph files = include_graph();
    EXPECT_EQ(circle_in(files), "");
    EXPECT_EQ(circle_in(unit_graph(files)), "");
}

}  // namespace

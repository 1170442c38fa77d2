// No file of the program includes another that includes it back, directly or through
// others: a circle makes every file on it rebuild with each of the others and lets no
// part of it be understood, tested or reused without the rest. Counted twice: file by
// file, and with a header and its source as one unit, since a source including a header
// that includes the source's own header closes a circle between the two units too.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Graph = std::map<std::string, std::set<std::string>>;

const fs::path SOURCE_DIR{PV_SOURCE_DIR};
// The program's own folders; the tests, benchmarks and tools stand outside the program.
const std::vector<std::string> PROGRAM_FOLDERS{".", "search", "ui", "mazes",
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

TEST(IncludeGraph, ReadsTheProgramsIncludes) {
    // The check below means something only if the includes were found.
    const Graph graph = include_graph();
    ASSERT_TRUE(graph.count("Application.h"));
    EXPECT_TRUE(graph.at("Application.h").count("RunControl.h"));
    EXPECT_TRUE(graph.at("ui/LiveEndDrag.h").count("RunControl.h"));
    EXPECT_TRUE(graph.at("Grid.h").count("subprojects/windowkit/include/WindowKit.h"));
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

#include "files/ScenarioFile.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace {

constexpr int FIELDS = 9;

std::vector<std::string> fields_of(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    std::string field;
    while (in >> field) fields.push_back(field);
    return fields;
}

// The whole of `text` as a number of cells or a coordinate (0 or more), or nothing.
std::optional<int> whole_number(const std::string& text) {
    std::size_t used = 0;
    try {
        const int value = std::stoi(text, &used);
        if (used == text.size() && value >= 0) return value;
    } catch (const std::logic_error&) {
        // not a number, or out of int's range
    }
    return std::nullopt;
}

// The whole of `text` as a finite length of 0 or more, or nothing. A length too small for
// a double's normal range (1e-310) is still a length, read as near or as equal to 0 as a
// double comes; std::stod would refuse it as out of range.
std::optional<double> length(const std::string& text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    const bool underflowed = errno == ERANGE && std::abs(value) <= DBL_MIN;
    if (end != text.c_str() + text.size() || (errno == ERANGE && !underflowed)) return std::nullopt;
    if (!std::isfinite(value) || value < 0) return std::nullopt;
    return value;
}

ScenarioProblem problem_of(const std::vector<std::string>& fields, TextLines& lines) {
    const auto number = [&](std::size_t i, const char* what) {
        const std::optional<int> value = whole_number(fields[i]);
        if (!value) lines.fail(std::string(what) + " '" + fields[i] + "' is not a whole number of 0 or more");
        return *value;
    };
    ScenarioProblem problem;
    problem.line = static_cast<int>(lines.number());
    problem.bucket = number(0, "the bucket");
    problem.map = fields[1];
    problem.map_width = number(2, "the map width");
    problem.map_height = number(3, "the map height");
    problem.start_x = number(4, "the start x");
    problem.start_y = number(5, "the start y");
    problem.goal_x = number(6, "the goal x");
    problem.goal_y = number(7, "the goal y");
    const std::optional<double> optimal = length(fields[8]);
    if (!optimal) lines.fail("the optimal length '" + fields[8] + "' is not a number of 0 or more");
    problem.optimal_length = *optimal;

    const auto on_map = [&](int x, int y) { return x < problem.map_width && y < problem.map_height; };
    if (!on_map(problem.start_x, problem.start_y) || !on_map(problem.goal_x, problem.goal_y)) {
        lines.fail("the start or the goal lies off the " + fields[2] + " x " + fields[3] + " map");
    }
    return problem;
}

}  // namespace

std::vector<ScenarioProblem> read_scenario_file(const std::string& filename) {
    TextLines lines(filename);
    const std::string version = lines.next_or_fail("'version 1'");
    const std::vector<std::string> words = fields_of(version);
    if (words.size() != 2 || words[0] != "version" || (words[1] != "1" && words[1] != "1.0")) {
        lines.fail("expected 'version 1', found '" + version + "'");
    }
    std::vector<ScenarioProblem> problems;
    while (const std::optional<std::string> line = lines.next()) {
        const std::vector<std::string> fields = fields_of(*line);
        if (fields.empty()) continue;
        if (fields.size() != FIELDS) {
            lines.fail("expected 9 fields (bucket, map, map width, map height, start x, start y, "
                       "goal x, goal y, optimal length), found " + std::to_string(fields.size()));
        }
        problems.push_back(problem_of(fields, lines));
    }
    return problems;
}

bool is_scenario_file_name(const std::string& filename) { return has_extension(filename, ".scen"); }

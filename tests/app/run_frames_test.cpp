// Whole animated runs, frame by frame, held against the frames the program showed when
// these digests were written: every registered algorithm on the demo mazes and on seeded
// random boards, at several steps per frame, with the frontier view on, started by STEP,
// by Return, and paused, stepped and stepped back along the way. A frame's digest covers
// the board it shows, what the frontier view draws over it, every text of the frame
// before it (the side panel, the table but its times, the timeline) and the PAUSE button's
// label.
//
// A change that is meant to change what a run shows writes the digests anew: run the
// test with PV_WRITE_RUN_FRAMES set to the data file's path, and say why in the commit.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "DemoMazes.h"
#include "FrameProbe.h"
#include "mazes/Mazes.h"
#include "ui/Layout.h"

namespace {

using kit::KeyboardKey;

// A 64-bit FNV-1a hash, fed piece by piece.
class Digest {
public:
    void add(std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) add_byte(static_cast<unsigned char>(value >> (8 * byte)));
    }
    void add(const std::string& text) {
        add(text.size());
        for (const char c : text) add_byte(static_cast<unsigned char>(c));
    }
    std::uint64_t value() const { return hash; }

private:
    void add_byte(unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    }
    std::uint64_t hash = 0xcbf29ce484222325ull;
};

// What one frame showed, as a digest.
std::uint64_t frame_digest(Application& app) {
    Digest digest;
    const Grid& board = app.board_shown();
    digest.add(static_cast<std::uint64_t>(board.get_rows()));
    digest.add(static_cast<std::uint64_t>(board.get_cols()));
    for (int cell = 0; cell < board.get_rows() * board.get_cols(); ++cell) {
        digest.add(static_cast<std::uint64_t>(board.get_cell_at(cell)));
    }
    if (app.frontier_view()) {
        if (const RunCursor* run = app.shown_run()) {
            digest.add(run->step());
            for (const Recording::CellPlace& place : run->frontier().cells) {
                digest.add(static_cast<std::uint64_t>(place.place) << 8 | place.side);
            }
        }
    }
    for (const kit::DrawnText& text : app.window().last_frame_texts()) {
        // The table's times are the machine's, different from run to run.
        if (text.position.x == RUN_TABLE_COLUMN_X.back() && text.position.y > RUN_TABLE_Y) continue;
        digest.add(text.text);
        digest.add(static_cast<std::uint64_t>(text.position.x) << 32 | static_cast<std::uint32_t>(text.position.y));
    }
    digest.add(app.panel().pause_btn.label());
    digest.add(static_cast<std::uint64_t>(app.run_control().paused()));
    return digest.value();
}

// The frames of one run, from its first to the first one shown after it ended, with the
// script's actions taken in the frames they are due (counted from the run's first frame).
class RunFrames {
public:
    explicit RunFrames(Application& app) : app_(app), probe_([this] { on_frame(); }) { app_.window().add(probe_); }

    void expect(std::map<std::size_t, std::function<void()>> script) {
        script_ = std::move(script);
        digests_.clear();
        began_ = false;
        over_ = false;
    }
    bool over() const { return over_; }
    const std::vector<std::uint64_t>& digests() const { return digests_; }

private:
    void on_frame() {
        const bool running = app_.run_control().running();
        if (over_ || (!began_ && !running)) return;
        began_ = true;
        digests_.push_back(frame_digest(app_));
        over_ = !running;
        if (const auto due = script_.find(digests_.size()); due != script_.end()) due->second();
    }

    Application& app_;
    FrameProbe probe_;
    std::map<std::size_t, std::function<void()>> script_;
    std::vector<std::uint64_t> digests_;
    bool began_ = false;
    bool over_ = false;
};

// The digests are kept as a chain: the hash of the frames so far, every CHECKPOINT frames
// and at the end, which is compact and still tells roughly where two runs part.
constexpr std::size_t CHECKPOINT = 64;

std::string chained(const std::vector<std::uint64_t>& digests) {
    std::ostringstream line;
    line << digests.size();
    Digest chain;
    for (std::size_t i = 0; i < digests.size(); ++i) {
        chain.add(digests[i]);
        if ((i + 1) % CHECKPOINT == 0 || i + 1 == digests.size()) line << ' ' << std::hex << chain.value() << std::dec;
    }
    return line.str();
}

std::map<std::string, std::string> read_expected(const std::string& file) {
    std::map<std::string, std::string> runs;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) runs[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return runs;
}

// A board of random walls around a start and an end, the same from the same seed.
Grid random_board(int side, std::uint32_t seed, MazeKind kind, int share) {
    Grid grid(side, side);
    grid.set_cell(1, 1, CellState::Start);
    grid.set_cell(side - 2, side - 3, CellState::End);
    generate_maze(grid, {{kind, share}, seed});
    return grid;
}

Grid demo_board(std::size_t demo) {
    Grid grid(1, 1);
    grid.load_demo_maze(demo_mazes.at(demo));
    grid.set_current_demo(static_cast<int>(demo));
    return grid;
}

struct Board {
    std::string name;
    Grid grid;
    int steps_per_frame_choice;  // in the steps list: 1, 4, 16, 64 steps
};

const Board& board_named(const std::vector<Board>& boards, const std::string& name) {
    return *std::find_if(boards.begin(), boards.end(), [&](const Board& board) { return board.name == name; });
}

std::vector<Board> boards() {
    std::vector<Board> all;
    for (std::size_t demo = 0; demo < demo_mazes.size(); ++demo) {
        const Grid grid = demo_board(demo);
        // The larger mazes at more steps a frame, as a user watches them.
        const int choice = grid.get_rows() > 60 ? 2 : grid.get_rows() > 40 ? 1 : 0;
        all.push_back({"demo" + std::to_string(demo), grid, choice});
    }
    all.push_back({"walls-a", random_board(24, 11, MazeKind::RandomWalls, 30), 0});
    all.push_back({"walls-b", random_board(24, 12, MazeKind::RandomWalls, 40), 0});
    all.push_back({"braided", random_board(25, 13, MazeKind::Braided, 50), 0});
    all.push_back({"terrain", random_board(24, 14, MazeKind::Terrain, 30), 1});
    return all;
}

class RunFramesTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        animation_step = 0;
    }

    // Puts `board` in the window with `algorithm` and the steps per frame chosen, lets the
    // window settle, then starts a run as `start` does and passes until its first frame
    // after it ended; returns its line of digests.
    std::string run_of(const Board& board, const std::string& algorithm, const std::function<void()>& start,
                       std::map<std::size_t, std::function<void()>> script = {}) {
        app.board() = board.grid;
        choose(app, app.panel().algo_list, list_index(algorithm));
        choose(app, app.panel().steps_list, static_cast<std::size_t>(board.steps_per_frame_choice));
        for (int i = 0; i < 3; ++i) app.pass();
        // The random walk draws from the process's sequence: the same numbers every time.
        std::srand(7);
        frames.expect(std::move(script));
        start();
        for (int passes = 0; !frames.over() && passes < 100000; ++passes) app.pass();
        EXPECT_TRUE(frames.over()) << "the run did not end";
        return chained(frames.digests());
    }

    void press_return() {
        app.window().inject_key(KeyboardKey::ENTER, true);
        app.pass();
        app.window().inject_key(KeyboardKey::ENTER, false);
    }
    std::function<void()> key(KeyboardKey k, bool down) {
        return [this, k, down] { app.window().inject_key(k, down); };
    }

    Application app;
    RunFrames frames{app};
};

TEST_F(RunFramesTest, EveryRunShowsTheFramesItShowedBefore) {
    const char* written = std::getenv("PV_WRITE_RUN_FRAMES");
    const std::map<std::string, std::string> expected = read_expected(PV_RUN_FRAMES);
    std::map<std::string, std::string> seen;
    const auto check = [&](const std::string& name, const std::string& line) {
        seen[name] = line;
        if (written != nullptr) return;
        const auto kept = expected.find(name);
        ASSERT_NE(kept, expected.end()) << "no digests kept for " << name;
        EXPECT_EQ(line, kept->second) << name << ": the frame count, then the digests every " << CHECKPOINT
                                      << " frames";
    };

    const std::function<void()> run_button = [this] { click(app, app.panel().run_btn); };
    const std::vector<Board> all = boards();
    for (const Board& board : all) {
        for (const std::string& algorithm : algorithm_names()) {
            check(board.name + " " + algorithm, run_of(board, algorithm, run_button));
        }
    }

    // The frontier view (V) over the runs: its colours, its timeline and its legend.
    press_key(app, KeyboardKey::V);
    for (const std::string& algorithm : algorithm_names()) {
        check("view walls-a " + algorithm, run_of(board_named(all, "walls-a"), algorithm, run_button));
    }
    press_key(app, KeyboardKey::V);

    // Return runs as RUN does but records no path length; 64 steps a frame.
    Board fast = board_named(all, "demo2");
    fast.steps_per_frame_choice = 3;
    check("return demo2", run_of(fast, "A*", [this] { press_return(); }));

    // STEP from rest: held before the first step; then steps, a pause resumed, a step
    // back and forward again while paused, and the run let go.
    const std::map<std::size_t, std::function<void()>> under_hand = {
        {3, key(KeyboardKey::RIGHT, true)},   {4, key(KeyboardKey::RIGHT, false)},
        {6, key(KeyboardKey::RIGHT, true)},   {7, key(KeyboardKey::RIGHT, false)},
        {9, key(KeyboardKey::SPACE, true)},   {10, key(KeyboardKey::SPACE, false)},
        {20, key(KeyboardKey::SPACE, true)},  {21, key(KeyboardKey::SPACE, false)},
        {24, key(KeyboardKey::LEFT, true)},   {25, key(KeyboardKey::LEFT, false)},
        {27, key(KeyboardKey::LEFT, true)},   {28, key(KeyboardKey::LEFT, false)},
        {30, key(KeyboardKey::RIGHT, true)},  {31, key(KeyboardKey::RIGHT, false)},
        {33, key(KeyboardKey::V, true)},      {34, key(KeyboardKey::V, false)},
        {36, key(KeyboardKey::SPACE, true)},  {37, key(KeyboardKey::SPACE, false)},
        {60, key(KeyboardKey::SPACE, true)},  {61, key(KeyboardKey::SPACE, false)},
        {63, key(KeyboardKey::LEFT, true)},   {64, key(KeyboardKey::LEFT, false)},
        {66, key(KeyboardKey::LEFT, true)},   {67, key(KeyboardKey::LEFT, false)},
        {69, key(KeyboardKey::SPACE, true)},  {70, key(KeyboardKey::SPACE, false)},
    };
    for (const char* algorithm : {"BFS", "A*"}) {
        check(std::string("step walls-b ") + algorithm,
              run_of(board_named(all, "walls-b"), algorithm, [this] { click(app, app.panel().step_btn); }, under_hand));
    }
    press_key(app, KeyboardKey::V);

    if (written != nullptr) {
        std::ofstream out(written);
        out << "# Frame digests of whole runs: run_frames_test.cpp writes and reads them.\n";
        for (const auto& [name, line] : seen) out << name << '\t' << line << '\n';
    }
}

}  // namespace

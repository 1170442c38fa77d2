// Dragging the start or the end in the program: after a run ended, its algorithm runs
// again at each move, at once, as a fresh run from where the endpoint stands; walls stay;
// UNDO brings back the board from before the drag; the comparison table gets one row, at
// the release. Driven through the real main loop with injected mouse events.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "FrameProbe.h"
#include "search/Registry.h"

namespace {

using kit::MouseButton;

// Off the board, inside the window.
constexpr CellPos OFF_BOARD{-1, -1};

class EndDragTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        animation_step = 0;
        app.window().add(frame_counter);
    }

    kit::Point center_of(CellPos cell) {
        if (cell == OFF_BOARD) return {5, 5};
        const int size = app.board().get_cell_size();
        return {GRID_ORIGIN + cell.second * size + size / 2, GRID_ORIGIN + cell.first * size + size / 2};
    }

    // A whole run of `algorithm` on `board`, with "Instant" on, as RUN makes it.
    void run_instantly(const std::string& algorithm, const Grid& board) {
        app.board() = board;
        choose(app, app.panel().algo_list, list_index(algorithm));
        instant = true;
        press_run(app);
        instant = false;
        ASSERT_TRUE(app.run_control().has_run());
    }

    // One pass each: the press, and the pointer over each cell after it.
    void press_and_move(const std::vector<CellPos>& cells) {
        app.window().inject_mouse_motion(center_of(cells.front()));
        app.window().inject_mouse_button(MouseButton::left, true);
        app.pass();
        for (std::size_t i = 1; i < cells.size(); ++i) {
            app.window().inject_mouse_motion(center_of(cells[i]));
            app.pass();
        }
    }
    void release() {
        app.window().inject_mouse_button(MouseButton::left, false);
        app.pass();
    }
    void drag(const std::vector<CellPos>& cells) {
        press_and_move(cells);
        release();
    }

    Application app;
    int frames = 0;
    FrameProbe frame_counter{[this] { ++frames; }};
};

// Where a dragged endpoint ends up by the rule: the last cell under the pointer that was
// open ground (no wall, not the other endpoint); nothing when no move reached one.
std::optional<CellPos> expected_place(const Grid& board, const std::vector<CellPos>& pointer) {
    std::optional<CellPos> moved_to;
    CellPos at = pointer.front();
    for (const CellPos& cell : pointer) {
        if (cell == OFF_BOARD || cell == at) continue;
        const CellState s = board.get_cell(cell.first, cell.second);
        if (s == CellState::Wall || ((s == CellState::Start || s == CellState::End) && cell != pointer.front())) continue;
        at = cell;
        moved_to = cell;
    }
    return moved_to;
}

Grid random_board(std::mt19937& rng, int side) {
    Grid board(side, side);
    std::uniform_int_distribution<int> any(0, side * side - 1);
    for (int i = 0; i < side * side; ++i) {
        if (rng() % 4 == 0) board.set_cell_at(i, CellState::Wall);
    }
    const int start = any(rng);
    int end = any(rng);
    while (end == start) end = any(rng);
    board.set_cell_at(start, CellState::Start);
    board.set_cell_at(end, CellState::End);
    return board;
}

// A cell of every kind under the pointer: walls, the other endpoint and the margin too.
std::vector<CellPos> random_pointer(std::mt19937& rng, CellPos from, int side) {
    std::vector<CellPos> cells{from};
    const int moves = 2 + static_cast<int>(rng() % 6);
    for (int i = 0; i < moves; ++i) {
        if (rng() % 8 == 0) {
            cells.push_back(OFF_BOARD);
        } else {
            cells.push_back({static_cast<int>(rng() % side), static_cast<int>(rng() % side)});
        }
    }
    return cells;
}

TEST_F(EndDragTest, EachMoveRunsTheAlgorithmAgainAsAFreshRunFromWhereTheEndpointStandsAndWallsStay) {
    std::mt19937 rng(20261216);
    // The random walk draws the C library's numbers: each pass starts from the same seed,
    // and so does the fresh run compared with.
    constexpr unsigned WALK_SEED = 4242;
    for (const Algorithm& algorithm : algorithms()) {
        for (int trial = 0; trial < 4; ++trial) {
            SCOPED_TRACE(testing::Message() << algorithm.name << ", board " << trial);
            const int side = 8 + trial * 3;
            const Grid board = random_board(rng, side);
            run_instantly(algorithm.name, board);
            const CellState dragged = trial % 2 == 0 ? CellState::Start : CellState::End;
            const CellPos from = dragged == CellState::Start ? *board.find_start() : *board.find_end();
            const std::vector<CellPos> pointer = random_pointer(rng, from, side);
            const std::vector<CellPos> walls = cells_in_state(board, CellState::Wall);
            const Grid first_run = app.board();
            const long long recorded_before = app.comparison().row_of(algorithm.name)->recorded;

            app.window().inject_mouse_motion(center_of(from));
            app.window().inject_mouse_button(MouseButton::left, true);
            app.pass();
            for (std::size_t i = 1; i < pointer.size(); ++i) {
                app.window().inject_mouse_motion(center_of(pointer[i]));
                std::srand(WALK_SEED);
                const int frames_before = frames;
                app.pass();
                // At once: the pass draws its one frame, the new run none.
                EXPECT_EQ(frames - frames_before, 1);
                ASSERT_EQ(cells_in_state(app.board(), CellState::Wall), walls) << "a wall was overwritten";
                EXPECT_EQ(app.comparison().row_of(algorithm.name)->recorded, recorded_before)
                    << "a row before the release";
            }
            release();

            const std::optional<CellPos> moved_to = expected_place(board, pointer);
            const Comparison::Row* row = app.comparison().row_of(algorithm.name);
            ASSERT_NE(row, nullptr);
            if (!moved_to) {
                // Never moved: nothing ran again, and no row was added.
                EXPECT_EQ(board_to_text(app.board()), board_to_text(first_run));
                EXPECT_EQ(row->recorded, recorded_before);
                continue;
            }
            // One row for the whole drag, however many moves ran the search again.
            EXPECT_EQ(row->recorded, recorded_before + 1);
            const CellPos to = *moved_to;
            Grid fresh = board;
            fresh.set_cell(from.first, from.second, CellState::Empty);
            fresh.set_cell(to.first, to.second, dragged);
            const Grid began = fresh;
            const std::unique_ptr<PathfinderBase> finder = algorithm.make();
            finder->set_options(search_choices.options);
            std::srand(WALK_SEED);
            finder->search(fresh, nullptr);
            EXPECT_EQ(board_to_text(app.board()), board_to_text(fresh));
            const RunReport report = finder->report();
            EXPECT_EQ(row->outcome, report.outcome);
            EXPECT_EQ(row->explored, report.explored);
            EXPECT_EQ(row->path_moves, report.moves);
            EXPECT_TRUE(Comparison::ran_on(*row, began));
            // The run kept to look back over is the new one.
            ASSERT_TRUE(app.run_control().has_run());
            EXPECT_EQ(board_to_text(app.run_control().recorded_run()->board_before()), board_to_text(began));
            EXPECT_EQ(app.run_control().run_algorithm(), algorithm.name);
        }
    }
}

// A board where the start's drag has room: a wall between it and the end.
Grid walled_board() {
    return board_from_text(
        "S....../"
        "..###../"
        "......./"
        "..#.#../"
        "......E");
}

TEST_F(EndDragTest, UndoBringsBackTheBoardFromBeforeTheDragWithOrWithoutARun) {
    // After a run: the board with that run's marks.
    run_instantly("BFS", walled_board());
    const std::string after_run = board_to_text(app.board());
    drag({{0, 0}, {2, 0}, {2, 1}, {4, 1}});
    ASSERT_EQ(app.board().get_cell(4, 1), CellState::Start);
    ASSERT_NE(board_to_text(app.board()), after_run);
    click(app, app.panel().undo_btn);
    EXPECT_EQ(board_to_text(app.board()), after_run);
    // The run of the drag is not looked back over on the board from before it.
    EXPECT_FALSE(app.run_control().has_run());

    // Without a run kept, the endpoint moves alone; UNDO brings it back just the same.
    app.board() = walled_board();
    app.pass();
    drag({{4, 6}, {4, 5}, {1, 2}, {0, 6}});  // over a wall on the way: the end skips it
    EXPECT_EQ(board_to_text(app.board()),
              "S.....E/"
              "..###../"
              "......./"
              "..#.#../"
              ".......");
    EXPECT_EQ(app.board().count_state(CellState::Visited) + app.board().count_state(CellState::Path), 0)
        << "no run followed";
    click(app, app.panel().undo_btn);
    EXPECT_EQ(board_to_text(app.board()), board_to_text(walled_board()));

    // A click on the start moves nothing and keeps the undo copy as it was.
    app.board() = walled_board();
    click(app, app.panel().reset_btn);  // the undo copy: the walled board
    app.board() = walled_board();
    app.board().set_cell(2, 3, CellState::Wall);
    drag({{0, 0}});
    click(app, app.panel().undo_btn);
    EXPECT_EQ(board_to_text(app.board()), board_to_text(walled_board()));
}

TEST_F(EndDragTest, ADragBegunElsewhereStillPaintsAndErasesAndForgetsTheRun) {
    // A pocket at the top right that no run reaches.
    run_instantly("A*", board_from_text(
                            "S...#../"
                            "....#../"
                            "....###/"
                            "......./"
                            "......E"));
    const std::size_t rows = app.comparison().rows_in_order(algorithm_names()).size();
    // From an empty cell: walls, the start and the end where they were.
    drag({{0, 5}, {0, 6}, {1, 6}, {1, 5}, {0, 0}});
    EXPECT_EQ(app.board().count_state(CellState::Wall), 9);
    EXPECT_EQ(app.board().get_cell(0, 0), CellState::Start);
    EXPECT_EQ(app.board().get_cell(4, 6), CellState::End);
    EXPECT_FALSE(app.run_control().has_run()) << "an edit forgets the run";
    // From a wall: erased.
    drag({{0, 5}, {0, 6}});
    EXPECT_EQ(app.board().get_cell(0, 5), CellState::Empty);
    EXPECT_EQ(app.board().get_cell(0, 6), CellState::Empty);
    EXPECT_EQ(app.board().count_state(CellState::Wall), 7);
    // A drag of the start now moves it alone, and records nothing.
    const int marked = app.board().count_state(CellState::Visited);
    drag({{0, 0}, {3, 0}});
    EXPECT_EQ(app.board().get_cell(3, 0), CellState::Start);
    EXPECT_EQ(app.comparison().rows_in_order(algorithm_names()).size(), rows);
    EXPECT_LE(app.board().count_state(CellState::Visited), marked) << "no run followed";
}

TEST_F(EndDragTest, ABoardChangedUnderTheDragEndsIt) {
    run_instantly("Dijkstra", walled_board());
    press_and_move({{0, 0}, {2, 0}});
    ASSERT_EQ(app.board().get_cell(2, 0), CellState::Start);
    // R empties the board while the button is held: the start is gone, nothing comes back.
    app.window().inject_key(kit::KeyboardKey::R, true);
    app.pass();
    app.window().inject_key(kit::KeyboardKey::R, false);
    app.window().inject_mouse_motion(center_of({2, 2}));
    app.pass();
    release();
    EXPECT_EQ(board_to_text(app.board()), board_to_text(Grid(5, 7)));
}

}  // namespace

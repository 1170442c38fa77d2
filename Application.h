#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Grid.h"
#include "Pathfinder.h"
#include "Utils.h"
#include "WindowKit.h"

// The twelve widgets of the control column, at their places.
struct ControlPanel {
    ControlPanel(std::vector<std::string>& algo_names, std::vector<std::string>& demo_options);

    kit::DropdownList algo_list;
    kit::DropdownList dem_mazes;
    kit::Button generate_btn;
    kit::Button undo_btn;
    kit::Button reset_btn;
    kit::Button run_btn;
    kit::Button save_btn;
    kit::Button load_btn;
    kit::Button minus_btn;
    kit::Button plus_btn;
    kit::CheckBox instant_anim;
    kit::Slider anim_time;
};

// The program: owns every long-lived object, wires the control panel to the board and
// runs the main loop, one pass per frame.
//
// While a search runs, the board belongs to the search. The widgets stay live in the
// frames a search draws, so a grid action (an action button or the demo-maze list)
// requested meanwhile is held back and carried out, in the order requested, as soon as
// the search has ended and before the next frame is drawn. The algorithm list, the
// slider, the "Instant" box and RUN act at once.
class Application {
public:
    // Opens the window; throws std::runtime_error when it cannot.
    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs passes until the window is asked to close.
    void run();
    // One pass: a requested search, the frame, one key command, the mouse editing.
    void pass();

    // True while a search (or a key command, which may search) owns the board.
    bool board_is_reserved() const { return board_reserved; }

    kit::AnimationWindow& window() { return win; }
    Grid& board() { return grid; }
    const Grid& undo_copy() const { return backup; }
    const ControlPanel& panel() const { return widgets; }

private:
    void connect_widgets();
    void load_demo(const std::string& option);
    // Carries out a grid action now, or after the search in progress.
    void when_board_is_free(std::function<void()> action);
    // Runs a command that may search (RUN, a key): the board is reserved meanwhile, the
    // command's grid or runtime error is shown, then the held-back actions run.
    void as_board_owner(const std::function<void()>& command);

    Grid grid;
    Grid backup;
    kit::AnimationWindow win;
    KeyHandler kh;
    MouseHandler mouse;
    PathFinder bfs;
    GreedyFinder greedy;
    ASTARFinder afinder;
    RandomFinder randf;
    std::vector<PathfinderBase*> algos;
    int algo_idx = 0;
    std::vector<std::string> d_mazes;
    ControlPanel widgets;
    bool run_requested = false;

    bool board_reserved = false;
    std::vector<std::function<void()>> held_back_actions;
};

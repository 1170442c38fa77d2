// The choices for the searches: each key steps its choice round its values, the heuristic
// follows the moves rule while the user has not chosen one, every finder runs with the
// choices, and the information box states them only once one is not as at start.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "search/Heuristics.h"
#include "ui/SearchChoices.h"

namespace {

// Checks the choices first on their own and then through the whole program. The first tests step a
// local SearchChoices and read its fields or the lines made for the box. The key tests press keys
// in an Application and expect the shared search_choices, the finders' options and the drawn text
// to agree. There the capture is asked for before the pass that draws the frame whose texts are
// read.
TEST(SearchChoices, EachStepsRoundItsValues) {
    SearchChoices choices;
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        if (i > 0) next_moves(choices);
        seen.push_back(moves_name(choices.options.moves) + "/" + heuristic_name(choices.options.heuristic));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"4 directions/Manhattan", "8, no corner cutting/Octile",
                                              "8, cut corners/Octile", "8, always/Octile", "4 directions/Manhattan"}));

    // A heuristic the user chose stays when the rule changes.
    next_heuristic(choices);
    // Two steps lead from Manhattan to Euclidean and the two further down lead back, so the
    // heuristics make a round of four.
    next_heuristic(choices);
    EXPECT_EQ(choices.options.heuristic, Heuristic::Euclidean);
    // This same step turned Manhattan into Octile in the loop above; here it must change nothing
    // but the rule.
    next_moves(choices);
    EXPECT_EQ(choices.options.heuristic, Heuristic::Euclidean);
    next_heuristic(choices);
    next_heuristic(choices);
    EXPECT_EQ(choices.options.heuristic, Heuristic::Manhattan);

    std::vector<double> weights;
    std::vector<int> brushes;
    // Six readings of five values: each is taken before the step, so the first is the start value
    // and the sixth shows the wrap.
    for (int i = 0; i < 6; ++i) {
        weights.push_back(choices.options.weight);
        brushes.push_back(choices.brush);
        next_weight(choices);
        next_brush(choices);
    }
    EXPECT_EQ(weights, (std::vector<double>{1, 1.5, 2, 3, 5, 1}));
    EXPECT_EQ(brushes, (std::vector<int>{BRUSH_WALL, 2, 3, 5, 9, BRUSH_WALL}));
}

TEST(SearchChoices, TheBoxStatesThemOnlyOnceOneIsNotAsAtStart) {
    SearchChoices choices;
    EXPECT_TRUE(choices_lines(choices).empty());
    next_brush(choices);
    EXPECT_EQ(choices_lines(choices), (std::vector<std::string>{"Moves: 4 directions", "Manhattan, A* x1, brush 2"}));
    // Back to the start values, or the brush would still be 2 below. Octile then comes from the
    // moves step alone.
    choices = {};
    next_moves(choices);
    next_weight(choices);
    EXPECT_EQ(choices_lines(choices),
              (std::vector<std::string>{"Moves: 8, no corner cutting", "Octile, A* x1.5, brush wall"}));
}

class ChoiceKeys : public ProgramTest {
protected:
    static bool shown(Application& app, const std::string& text) {
        app.window().capture_next_frame();
        app.pass();
        for (const kit::DrawnText& drawn : app.window().last_frame_texts()) {
            if (drawn.text == text) return true;
        }
        return false;
    }
};

TEST_F(ChoiceKeys, KeysSetEveryFindersChoicesAndTheBoxStatesThem) {
    Application app;
    EXPECT_FALSE(shown(app, "Moves: 4 directions"));
    press_key(app, kit::KeyboardKey::M);
    // H has to come after M: the heuristic has followed to Octile, and H steps on to Euclidean.
    // The other way round H would choose Octile and M would leave it.
    press_key(app, kit::KeyboardKey::H);
    press_key(app, kit::KeyboardKey::W);
    press_key(app, kit::KeyboardKey::B);
    const SearchOptions expected{Moves::EightNoCornerCutting, Heuristic::Euclidean, 1.5};
    EXPECT_EQ(search_choices.options, expected);
    EXPECT_EQ(search_choices.brush, 2);
    for (const auto& finder : app.finders()) EXPECT_EQ(finder->search_options(), expected) << finder->name();
    EXPECT_TRUE(shown(app, "Moves: 8, no corner cutting"));
    EXPECT_TRUE(shown(app, "Euclidean, A* x1.5, brush 2"));
}

TEST_F(ChoiceKeys, ABoardFilesNameIsShortenedToEndBeforeTheChoicesBesideIt) {
    const std::string name = "a-board-with-a-long-name.txt";
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // Application opens it.
    std::ofstream(name) << "5 5\n2 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 3\n";
    Application app(name);
    EXPECT_TRUE(shown(app, "Board file: a-board-with-a-long-name.txt"));
    // With the brush changed the choices are stated beside the file name, so the 28 characters
    // shown in full above are cut to 18.
    press_key(app, kit::KeyboardKey::B);
    app.window().capture_next_frame();
    app.pass();
    const auto& texts = app.window().last_frame_texts();
    const auto line = std::find_if(texts.begin(), texts.end(),
                                   [](const kit::DrawnText& t) { return t.text.rfind("Board file: ", 0) == 0; });
    ASSERT_NE(line, texts.end());
    // Twelve characters of label and eighteen of name, at about seven pixels each, end
    // before the path-length column.
    EXPECT_EQ(character_count(line->text), 12u + BOARD_FILE_NAME_BESIDE_CHOICES_MAX_CHARS);
    EXPECT_LT(line->position.x + static_cast<int>(character_count(line->text)) * AVERAGE_CHAR_WIDTH,
              PATH_LENGTH_COLUMN_X);
}

}  // namespace

// Pictures of the window for slides: F12 or Ctrl+P writes what is on screen as a PNG in
// the working directory, and a notice below the board says where, then fades out.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppDriver.h"
#include "Boards.h"
#include "FrameProbe.h"
#include "ui/Notice.h"
#include "ui/Picture.h"

namespace {

using kit::KeyboardKey;
namespace fs = std::filesystem;

// Looks in the folder itself, not in its subfolders. The iterator gives entries in no set order,
// so they are sorted to make the result the same from run to run.
std::vector<fs::path> pictures_in(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() == ".png") found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The PNG file's pixels, decoded by a reader of its own.
kit::Image decoded(const fs::path& png) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 3 channels gives three bytes a pixel whatever the file holds; channels receives
    // the file's own count. The deleter frees the buffer on both ways out.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(png.string().c_str(), &width, &height, &channels, 3), stbi_image_free);
    kit::Image image;
    // A file that cannot be decoded gives an image without pixels, which the callers' comparisons
    // then refuse.
    if (!pixels) return image;
    image.width = width;
    image.height = height;
    for (int i = 0; i < width * height; ++i) {
        // Pixel i starts at byte 3 * i, so pixel 10 is bytes 30 to 32. Alpha is set to 255 to
        // match what opaque() makes of a frame.
        const unsigned char* p = pixels.get() + 3 * i;
        image.pixels.push_back({p[0], p[1], p[2], 255});
    }
    return image;
}

// The frame as the screen shows it: no transparency.
kit::Image opaque(kit::Image image) {
    // The image came by value, so the caller's frame keeps its alpha.
    for (kit::Color& c : image.pixels) c.alpha = 255;
    return image;
}

// Finds the notice by the exact place where it is drawn in the last frame, and gives an empty
// string when no text stands there.
std::string notice_shown(Application& app) {
    for (const kit::DrawnText& t : app.window().last_frame_texts()) {
        if (t.position == kit::Point{GRID_ORIGIN, 852}) return t.text;
    }
    return "";
}

// Starts each test with a 5 by 5 board already drawn and its frame kept in on_screen, the
// reference that later pictures are compared with.
class Pictures : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        app.board() = board_from_text("S..../.###./.#E#./.#.#./.....");
        // Capture has to be on before the pass, or last_frame() would not hold the frame drawn by
        // it.
        app.window().set_frame_capture(true);
        app.pass();
        on_screen = opaque(app.window().last_frame());
    }

    Application app;
    kit::Image on_screen;  // the frame shown before the key
};

TEST_F(Pictures, F12AndCtrlPWriteExactlyWhatIsOnScreen) {
    press_key(app, KeyboardKey::F12);
    press_key(app, KeyboardKey::P, KeyboardKey::RIGHT_CTRL);
    press_key(app, KeyboardKey::P);  // P alone takes no picture

    const std::vector<fs::path> pictures = pictures_in(".");
    ASSERT_EQ(pictures.size(), 2u) << "two pictures, even within one second";
    for (const fs::path& picture : pictures) {
        SCOPED_TRACE(picture.string());
        const kit::Image image = decoded(picture);
        // Sizes are checked before pixels, because the pixels are one flat list: 2 by 3 and 3 by 2
        // images could hold equal lists.
        ASSERT_EQ(image.width, WINDOW_WIDTH);
        ASSERT_EQ(image.height, WINDOW_HEIGHT);
        EXPECT_TRUE(image.pixels == on_screen.pixels)
            << "the picture differs from the frame on screen (the first notice must not be "
               "in the second picture)";
    }
}

TEST_F(Pictures, F12DuringARacePicturesEveryPane) {
    press_key(app, KeyboardKey::A);
    press_key(app, KeyboardKey::SPACE);
    ASSERT_NE(app.race_shown(), nullptr);
    // The race must stand still, or the frame kept for comparison and the one F12 writes could
    // differ.
    ASSERT_TRUE(app.race_paused());
    app.pass();
    const kit::Image race_on_screen = opaque(app.window().last_frame());
    ASSERT_FALSE(race_on_screen.pixels == on_screen.pixels) << "the race shows in place of the board";

    press_key(app, KeyboardKey::F12);
    const std::vector<fs::path> pictures = pictures_in(".");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_TRUE(decoded(pictures[0]).pixels == race_on_screen.pixels) << "the picture differs from the race on screen";
    EXPECT_NE(app.race_shown(), nullptr) << "the race goes on after the picture";
}

// However the window is scaled on the screen, a picture shows the window at its design
// size, its board exactly as an unscaled window shows it.
TEST_F(Pictures, InAScaledWindowThePictureKeepsTheDesignSizeAndTheBoardExact) {
    for (const auto& [width, height] : {std::pair{1324, 768}, std::pair{3000, 1740}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // Clears the picture from the size before, so that exactly one is found below.
        for (const fs::path& old : pictures_in(".")) fs::remove(old);
        app.window().inject_resize(width, height);
        app.pass();
        press_key(app, KeyboardKey::F12);
        const std::vector<fs::path> pictures = pictures_in(".");
        ASSERT_EQ(pictures.size(), 1u);
        const kit::Image image = decoded(pictures.front());
        ASSERT_EQ(image.width, WINDOW_WIDTH);
        ASSERT_EQ(image.height, WINDOW_HEIGHT);
        // The board has five rows and five columns, so the same end serves for both x and y.
        const int board_end = GRID_ORIGIN + 5 * app.board().get_cell_size();
        // From the board's top: the menu strip above it holds text, which is rasterised
        // for the scale shown.
        for (int y = GRID_ORIGIN; y < board_end; ++y) {
            for (int x = 0; x < board_end; ++x) {
                // ASSERT stops at the first differing pixel instead of reporting thousands of
                // them.
                ASSERT_EQ(image.at(x, y), on_screen.at(x, y)) << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(Pictures, ANoticeBelowTheBoardSaysWhereThePictureWentAndFades) {
    press_key(app, KeyboardKey::F12);
    const std::vector<fs::path> pictures = pictures_in(".");
    ASSERT_EQ(pictures.size(), 1u);
    // The listing gives paths that start with "./"; made absolute they still contain it, and
    // lexically_normal() takes it out, as in the notice.
    const std::string expected = "Bilde lagret: " + fs::absolute(pictures[0]).lexically_normal().string();
    EXPECT_EQ(app.notice().text(), expected);
    // The notice keeps the whole text, while the window draws it cut by shortened() to 100.
    EXPECT_EQ(notice_shown(app), shortened(expected, 100));
}

TEST_F(Pictures, APictureThatCannotBeWrittenIsAnErrorInNorwegian) {
    // fs::remove takes away only an empty folder, so this has to come before anything is written
    // in it.
    fs::remove(fs::current_path());  // the working directory is gone: no file can be made
    DialogRecorder dialogs;
    press_key(app, KeyboardKey::F12);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string& message = dialogs.messages()[0];
    EXPECT_EQ(message.rfind("Kan ikke åpne filen for skrivning: ", 0), 0u) << message;
    EXPECT_EQ(message.substr(message.size() - 4), ".png") << message;
    EXPECT_EQ(notice_shown(app), "");
}

// A probe called with the frames plays a script of keys while the run goes on. It keeps the frame
// and the board as they were just before F12, for comparison with the picture afterwards.
TEST_F(Pictures, F12DuringAPausedRunPicturesTheHalfDoneSearchAndTheRunGoesOn) {
    // A board whose search takes many frames: the run is paused at its tenth frame, F12
    // pressed five frames into the pause, the run resumed five frames after that.
    Grid open(20, 20);
    open.set_cell(0, 0, CellState::Start);
    open.set_cell(19, 19, CellState::End);
    app.board() = open;
    animation_step = 0;
    kit::AnimationWindow& win = app.window();
    // Each pair is a key and whether it goes down (true) or up (false).
    const std::vector<std::pair<KeyboardKey, bool>> script{
        {KeyboardKey::SPACE, true}, {KeyboardKey::SPACE, false}, {KeyboardKey::F12, true},
        {KeyboardKey::F12, false},  {KeyboardKey::SPACE, true},  {KeyboardKey::SPACE, false},
    };
    // Matched with script by index: Space goes down at frame 10 and up at 11, F12 at 16 and 17,
    // Space again at 22 and 23.
    const int frame_of[] = {10, 11, 16, 17, 22, 23};
    int frame = 0;
    std::size_t next = 0;
    kit::Image before_f12;
    std::string board_before_f12;
    FrameProbe probe([&] {
        // Frames outside the run are not counted, so the numbers in frame_of start from the run's
        // first frame.
        if (!app.run_control().running()) return;
        ++frame;
        // Entry 2 is F12 going down. The frame is saved before the key is injected below, so it
        // cannot show any effect of it.
        if (next == 2 && frame == frame_of[next]) {
            before_f12 = opaque(win.last_frame());
            board_before_f12 = board_to_text(app.board());
        }
        // The size is tested first, so frame_of is not read past its end once the script is done.
        if (next < script.size() && frame == frame_of[next]) {
            win.inject_key(script[next].first, script[next].second);
            ++next;
        }
    });
    // The probe must be in the window before the click starts the run, or the first frames would
    // go uncounted.
    win.add(probe);
    click(app, app.panel().run_btn);
    app.pass();

    ASSERT_EQ(next, script.size()) << "the run ended before the script did";
    // On an open 20 by 20 board the shortest way between opposite corners is 19 + 19 = 38 steps,
    // thus 39 cells; without the start and the end, 37 are left.
    EXPECT_EQ(app.board().count_state(CellState::Path), 37) << "the run did not go on";
    const std::vector<fs::path> pictures = pictures_in(".");
    ASSERT_EQ(pictures.size(), 1u);
    const kit::Image image = decoded(pictures[0]);
    EXPECT_TRUE(image.pixels == before_f12.pixels) << "the picture is not the paused frame";
    EXPECT_GT(std::count(board_before_f12.begin(), board_before_f12.end(), 'v'), 0)
        << "the picture was not taken half-way";
    EXPECT_NE(app.notice().text(), "");
}

TEST(PictureFile, IsNamedWithTheDateAndTimeAndANumberWithinOneSecond) {
    std::tm when{};
    // std::tm counts years from 1900 and months from 0, so 124 and 4 stand for May 2024, written
    // 2024-05 in the name. Single digits are padded to two.
    when.tm_year = 2024 - 1900;
    when.tm_mon = 4;
    when.tm_mday = 7;
    when.tm_hour = 9;
    when.tm_min = 3;
    when.tm_sec = 5;
    EXPECT_EQ(picture_file_name(when), "pathfinding_2024-05-07_09-03-05.png");
    EXPECT_EQ(picture_file_name(when, 2), "pathfinding_2024-05-07_09-03-05-2.png");
}

// The times are passed in and reckoned from a fixed t0, so the test checks the whole course of a
// notice without waiting.
TEST(NoticeFading, IsFullyShownThenFadesOutThenGone) {
    const Notice::Clock::time_point t0{};
    Notice notice;
    EXPECT_EQ(notice.opacity(t0), 0) << "nothing to show yet";
    // The longest duration means that the look will not change by itself, both before a first
    // message and after one has gone.
    EXPECT_EQ(notice.unchanged_for(t0), Notice::Clock::duration::max());
    notice.show("Lagret: exercise.txt", t0);
    // The opacity falls evenly during FADE and is rounded down: after a quarter, 255 * 3/4 =
    // 191.25 gives 191; after half, 127.5 gives 127.
    const struct {
        Notice::Clock::duration after;
        int opacity;
    } cases[] = {
        {Notice::Clock::duration::zero(), 255},
        {Notice::SHOWN - std::chrono::milliseconds(1), 255},
        {Notice::SHOWN + Notice::FADE / 4, 191},
        {Notice::SHOWN + Notice::FADE / 2, 127},
        {Notice::SHOWN + Notice::FADE, 0},
        {Notice::SHOWN + Notice::FADE * 10, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(notice.opacity(t0 + c.after), c.opacity)
            << std::chrono::duration_cast<std::chrono::milliseconds>(c.after).count() << " ms";
    }
    // A loop at rest sleeps no longer than the notice keeps its look.
    const struct {
        Notice::Clock::duration after;
        // While fully shown, this is the time left until the fade: SHOWN / 4 in, the rest of SHOWN
        // remains. During the fade it is zero, since the look keeps changing.
        Notice::Clock::duration unchanged_for;
    } looks[] = {
        {Notice::Clock::duration::zero(), Notice::SHOWN},
        {Notice::SHOWN / 4, Notice::SHOWN - Notice::SHOWN / 4},
        {Notice::SHOWN, Notice::Clock::duration::zero()},
        {Notice::SHOWN + Notice::FADE / 2, Notice::Clock::duration::zero()},
        {Notice::SHOWN + Notice::FADE, Notice::Clock::duration::max()},
    };
    for (const auto& c : looks) {
        EXPECT_EQ(notice.unchanged_for(t0 + c.after), c.unchanged_for)
            << std::chrono::duration_cast<std::chrono::milliseconds>(c.after).count() << " ms";
    }
    // Reckoned from t0, this moment lies past SHOWN and could not give 255, so the check below
    // holds only if show() restarts the time.
    notice.show("Bilde lagret: x.png", t0 + Notice::SHOWN * 2);
    EXPECT_EQ(notice.opacity(t0 + Notice::SHOWN * 2), 255) << "a new message starts afresh";
}

}  // namespace

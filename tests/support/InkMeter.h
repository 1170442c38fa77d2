#pragma once

// Where a text's letters fall on the screen, measured in pixels: for the tests that hold
// the texts of a page or a card apart and inside their box, at any window size.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Boards.h"
#include "WindowKit.h"

// Where a text's letters lie on the screen of a window of the given size: the box of its
// pixels when it is drawn alone, in the window's own pixels.
struct InkBox {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty while right < left
    bool empty() const { return right < left; }
    // Closer than two pixels: letters that touch, or read as one word.
    bool meets(const InkBox& o) const {
        constexpr int GAP = 2;
        return !empty() && !o.empty() && left < o.right + GAP && o.left < right + GAP && top < o.bottom + GAP &&
               o.top < bottom + GAP;
    }
};

class InkMeter {
public:
    InkMeter(int width, int height) : win(make_test_window()) {
        win->set_frame_capture(true);
        win->inject_resize(width, height);
        win->next_frame();
    }
    InkBox of(const kit::DrawnText& t) {
        win->setBackgroundColor(BACKGROUND);
        win->draw_text(t.position, t.text, t.color, t.font_size, kit::Font::arial);
        win->next_frame();
        const kit::Image& screen = win->last_screen_frame();
        InkBox box{screen.width, screen.height, -1, -1};
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                if (screen.at(x, y) == BACKGROUND) continue;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }
    kit::Point on_screen(kit::Point design) const { return win->window_point_of(design); }

private:
    static constexpr kit::Color BACKGROUND{0, 0, 0, 255};
    std::unique_ptr<kit::AnimationWindow> win;
};

// Every text leaves ink, and no two come closer than InkBox::meets allows.
inline void expect_apart(const std::vector<kit::DrawnText>& texts, InkMeter& meter) {
    std::vector<InkBox> boxes;
    for (const kit::DrawnText& t : texts) boxes.push_back(meter.of(t));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_FALSE(boxes[i].empty()) << texts[i].text;
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            EXPECT_FALSE(boxes[i].meets(boxes[j])) << "'" << texts[i].text << "' meets '" << texts[j].text << "'";
        }
    }
}

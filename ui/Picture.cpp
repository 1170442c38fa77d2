#include "ui/Picture.h"

#include <ctime>
#include <new>
#include <string>

#include <stb_image_write.h>

#include "GridException.h"
#include "files/SafeFile.h"

namespace fs = std::filesystem;

namespace {

// Pictures taken within one second before the names run out; a clash beyond that means
// the folder is full of files of that name for some other reason.
constexpr int NAME_ATTEMPTS = 100;

void append_to_string(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::string picture_file_name(const std::tm& when, int attempt) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &when);
    std::string name = std::string("pathfinding_") + stamp;
    // Appended piece by piece: GCC 12 takes `"-" + temporary` for an overlapping copy
    // (a false -Wrestrict) in optimised builds.
    if (attempt > 1) name.append("-").append(std::to_string(attempt));
    return name + ".png";
}

std::string png_bytes(const kit::Image& image) {
    constexpr int channels = 3;
    std::string rgb;
    rgb.reserve(image.pixels.size() * channels);
    for (const kit::Color& c : image.pixels) {
        rgb.push_back(static_cast<char>(c.red));
        rgb.push_back(static_cast<char>(c.green));
        rgb.push_back(static_cast<char>(c.blue));
    }
    std::string png;
    if (stbi_write_png_to_func(append_to_string, &png, image.width, image.height, channels,
                               rgb.data(), image.width * channels) == 0) {
        throw std::bad_alloc();
    }
    return png;
}

fs::path save_picture(const kit::Image& image, const fs::path& folder, const std::tm& when) {
    const std::string png = png_bytes(image);
    for (int attempt = 1; attempt <= NAME_ATTEMPTS; ++attempt) {
        const fs::path path = folder / picture_file_name(when, attempt);
        // A file (or a link) already there is left alone, and another name tried.
        switch (write_new_file(path, png)) {
            case CreateResult::Written: return path;
            case CreateResult::NameTaken: continue;
            case CreateResult::CannotOpen:
                throw GridException(MSG_CANNOT_OPEN_FOR_WRITING + path.string());
            case CreateResult::CannotWrite: throw GridException(MSG_CANNOT_WRITE + path.string());
        }
    }
    throw GridException(MSG_CANNOT_OPEN_FOR_WRITING + (folder / picture_file_name(when)).string());
}

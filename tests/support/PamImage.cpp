/*
 * Reads a whole image file into memory, walks its text header token by token, and takes the
 * samples from the byte after the header. Both header forms end in the same size check and copy,
 * and a bad header value or short data gives an empty image. The writer emits the P7 form that the
 * reader accepts, and the cell cutter copies one tile out of an image already read.
 */
#include "tests/support/PamImage.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Moves pos past white space and comments, then past the token, leaving it on the byte that ended
// the token. An empty result means the text ran out. A # inside a token does not start a comment.
std::string nextToken(const std::string& s, std::size_t* pos)
{
    while (*pos < s.size()) {
        if (s[*pos] == '#') {
            while (*pos < s.size() && s[*pos] != '\n')
                ++*pos;
        } else if (std::isspace(static_cast<unsigned char>(s[*pos]))) {
            ++*pos;
        } else {
            break;
        }
    }
    std::size_t start = *pos;
    while (*pos < s.size() && !std::isspace(static_cast<unsigned char>(s[*pos])))
        ++*pos;
    return s.substr(start, *pos - start);
}

} // namespace

PamImage readPam(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    PamImage img;
    std::size_t pos = 0;
    std::string magic = nextToken(s, &pos);
    if (magic == "P6") {
        int w = std::stoi(nextToken(s, &pos));
        int h = std::stoi(nextToken(s, &pos));
        int maxval = std::stoi(nextToken(s, &pos));
        if (maxval != 255)
            return {};
        // Skip just the one white-space byte that ends the header: a sample may itself have the
        // value of a space or a newline.
        ++pos;
        img.width = w;
        img.height = h;
        img.depth = 3;
    } else if (magic == "P7") {
        for (;;) {
            std::string key = nextToken(s, &pos);
            if (key.empty())
                return {};
            if (key == "ENDHDR")
                break;
            // Each key is read with its value, so a key not tested below, such as TUPLTYPE, is
            // passed over whole.
            std::string value = nextToken(s, &pos);
            if (key == "WIDTH")
                img.width = std::stoi(value);
            else if (key == "HEIGHT")
                img.height = std::stoi(value);
            else if (key == "DEPTH")
                img.depth = std::stoi(value);
            else if (key == "MAXVAL" && value != "255")
                return {};
        }
        ++pos;
    } else {
        return {};
    }
    std::size_t n = static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * static_cast<std::size_t>(img.depth);
    if (pos + n > s.size())
        return {};
    img.samples.assign(s.begin() + static_cast<std::ptrdiff_t>(pos), s.begin() + static_cast<std::ptrdiff_t>(pos + n));
    return img;
}

bool writePam(const std::string& path, const PamImage& image)
{
    std::ofstream f(path, std::ios::binary);
    f << "P7\nWIDTH " << image.width << "\nHEIGHT " << image.height << "\nDEPTH " << image.depth
      << "\nMAXVAL 255\nTUPLTYPE " << (image.depth == 4 ? "RGB_ALPHA" : "RGB") << "\nENDHDR\n";
    f.write(reinterpret_cast<const char*>(image.samples.data()), static_cast<std::streamsize>(image.samples.size()));
    return static_cast<bool>(f);
}

std::vector<std::uint8_t> contactSheetCell(const PamImage& sheet, int row, int column, int width, int height)
{
    constexpr int kGap = 4;
    std::vector<std::uint8_t> out;
    for (int y = 0; y < height; ++y) {
        // With 32 by 24 cells, row 1, column 2 starts at x = 4 + 2 * 36 = 76 and y = 4 + 1 * 28 =
        // 32.
        const std::uint8_t* p = sheet.at(kGap + column * (width + kGap), kGap + row * (height + kGap) + y);
        out.insert(out.end(), p, p + static_cast<std::ptrdiff_t>(width) * sheet.depth);
    }
    return out;
}

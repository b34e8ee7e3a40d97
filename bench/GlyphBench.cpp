// Fills the glyphs of a Korean paragraph at 12, 24 and 72 pixels into a
// 640 x 480 back buffer: through the system's path (the native outlines
// that the font code takes once, filled by the rasterizer's glyph fill),
// through the glyph cache as a text box draws each frame (the handles of the
// text manager drawn on a render interface between its lock and unlock),
// and with FreeType's own FT_Outline_Get_Bitmap of the same hinted glyphs
// into a gray bitmap blended into the buffer; prints glyphs per second and
// FreeType's time over ours.

#include "engine/graphics/raster/GDIRasterizer.h"
#include "engine/graphics/raster/PixelRules.h"
#include "engine/graphics/render/RenderInterface.h"
#include "engine/graphics/text/QV_TextManager.h"
#include "platform/base/Cp949.h"
#include "platform/gdi/FontFace.h"
#include "platform/gdi/FramebufferWindow.h"
#include "platform/gdi/GdiObjects.h"

#include "RatioReporter.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kSizes[] = { 12, 24, 72 };
constexpr int kPoints[] = { 9, 18, 54 }; // the point sizes of those pixel heights at 96 dpi

const char16_t kParagraph[] = u"동해 물과 백두산이 마르고 닳도록 하느님이 보우하사 우리나라 만세. "
                              u"무궁화 삼천리 화려 강산 대한 사람 대한으로 길이 보전하세.";

// One glyph of the paragraph, laid out: its pen position on the baseline,
// its native outline, and FreeType's own outline of it placed in its bitmap.
struct Glyph {
    int x, y;
    std::vector<std::uint8_t> records;
    FT_Outline outline {};
    int left = 0, top = 0, width = 0, rows = 0; // the bitmap in target pixels
};

class Paragraph {
public:
    explicit Paragraph(int points);
    ~Paragraph();
    Paragraph(const Paragraph&) = delete;
    Paragraph& operator=(const Paragraph&) = delete;

    std::vector<Glyph> glyphs;
    // The text manager's handle of each glyph, and the font height that a
    // handle draws its origin below.
    std::vector<const GlyphHandle*> handles;
    int fontHeight = 0;
    FT_Library library = nullptr;
    int largest = 0; // bytes of the largest glyph bitmap

private:
    void place(Glyph& g, FT_Face face, char16_t unit);
    QV_TextManager m_manager;
};

Paragraph::Paragraph(int points)
{
    TextFont* font = m_manager.findOrCreateFont("돋움", points, 0);
    fontHeight = font->metrics.tmHeight;
    const FontFile& file = static_cast<GdiFont*>(static_cast<HGDIOBJ>(font->fontHandle))->face->file();
    FT_Init_FreeType(&library);
    FT_Face face = nullptr;
    FT_New_Face(library, file.path.c_str(), file.index, &face);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(font->metrics.tmHeight - font->metrics.tmInternalLeading));
    int x = 0, y = font->metrics.tmAscent;
    for (const char16_t* c = kParagraph; *c; ++c) {
        Glyph g;
        std::unique_ptr<std::uint8_t[]> bytes;
        int length = 0;
        GLYPHMETRICS gm {};
        font->getGlyphOutline(*c, 100, &bytes, &length, &gm);
        if (x + gm.gmCellIncX > kWidth) {
            x = 0;
            y += font->metrics.tmHeight;
        }
        g.x = x;
        g.y = y;
        if (length > 0)
            g.records.assign(bytes.get(), bytes.get() + length);
        place(g, face, *c);
        x += gm.gmCellIncX;
        if (y + font->metrics.tmDescent < kHeight) {
            glyphs.push_back(g);
            handles.push_back(m_manager.getGlyph(font, *c, 100, 0xFF781E14u));
        } else
            FT_Outline_Done(library, &g.outline);
    }
    FT_Done_Face(face);
}

// FreeType's hinted outline, moved so that its control box starts at the
// bitmap's origin.
void Paragraph::place(Glyph& g, FT_Face face, char16_t unit)
{
    FT_Load_Glyph(face, FT_Get_Char_Index(face, unit), FT_LOAD_NO_BITMAP);
    const FT_Outline& o = face->glyph->outline;
    FT_Outline_New(library, static_cast<FT_UInt>(o.n_points), o.n_contours, &g.outline);
    FT_Outline_Copy(&o, &g.outline);
    FT_BBox box;
    FT_Outline_Get_CBox(&g.outline, &box);
    const FT_Pos x0 = box.xMin & ~63, y0 = box.yMin & ~63;
    g.width = static_cast<int>(((box.xMax + 63) & ~63) - x0) / 64;
    g.rows = static_cast<int>(((box.yMax + 63) & ~63) - y0) / 64;
    FT_Outline_Translate(&g.outline, -x0, -y0);
    g.left = g.x + static_cast<int>(x0 / 64);
    g.top = g.y - static_cast<int>(y0 / 64) - g.rows;
    largest = std::max(largest, g.width * g.rows);
}

Paragraph::~Paragraph()
{
    for (Glyph& g : glyphs)
        FT_Outline_Done(library, &g.outline);
    FT_Done_FreeType(library);
}

struct Target {
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(static_cast<std::size_t>(kWidth) * kHeight, 0xFFFFFFFFu);
    RendererDesc desc;
    RenderContext context;
    Matrix4 matrix = identityMatrix;
    GDIRasterizer rasterizer;

    Target()
    {
        desc.bits = reinterpret_cast<std::uint8_t*>(pixels.data());
        desc.width = kWidth;
        desc.height = kHeight;
        desc.pitch = kWidth * 4;
        desc.bitsPerPixel = 32;
        desc.bytesPerPixel = 4;
        context.setViewport(0, 0, kWidth, kHeight);
        context.color = { { 20, 30, 120, 255 } };
        rasterizer.bind(&desc, &context, &matrix, 1);
    }
    ~Target() { rasterizer.releaseBuffers(); }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
};

void setRate(benchmark::State& state, const Paragraph& p)
{
    state.counters["glyphs/s"] = benchmark::Counter(
        static_cast<double>(p.glyphs.size()) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_Vuzo(benchmark::State& state, int size)
{
    Paragraph p(kPoints[size]);
    Target t;
    for (auto _ : state) {
        for (const Glyph& g : p.glyphs)
            t.rasterizer.fillGlyphOutline(g.x, g.y, 0, g.records.data(), g.records.size());
        benchmark::ClobberMemory();
    }
    setRate(state, p);
}

// The frame of a text box: the cached glyphs drawn under the render
// interface's lock, in the colour of the other cases.
void BM_Cached(benchmark::State& state, int size)
{
    Paragraph p(kPoints[size]);
    HWND window = createFramebufferWindow(kWidth, kHeight);
    RenderInterfaceEx ri;
    if (!ri.init(window, 0, -1, kWidth, kHeight, 1))
        state.SkipWithError("no render interface");
    for (auto _ : state) {
        if (!ri.lock())
            break;
        for (std::size_t i = 0; i < p.glyphs.size(); ++i)
            p.handles[i]->draw(&ri, p.glyphs[i].x, p.glyphs[i].y - p.fontHeight, 0);
        ri.unlock();
        benchmark::ClobberMemory();
    }
    ri.release();
    destroyFramebufferWindow(window);
    setRate(state, p);
}

// The bitmap blended as the glyph fill blends a span: opaque colour, by coverage.
void blendBitmap(Target& t, const Glyph& g, const FT_Bitmap& b)
{
    const std::uint32_t colour = packColor(t.context.color);
    for (int row = 0; row < g.rows; ++row) {
        const int y = g.top + row;
        if (y < 0 || y >= kHeight)
            continue;
        std::uint32_t* d = t.pixels.data() + static_cast<std::size_t>(y) * kWidth;
        const std::uint8_t* s = b.buffer + row * b.pitch;
        for (int col = 0; col < g.width; ++col) {
            const int x = g.left + col;
            if (s[col] && x >= 0 && x < kWidth)
                d[x] = blendPixel(d[x], colour, s[col]);
        }
    }
}

void BM_FreeType(benchmark::State& state, int size)
{
    Paragraph p(kPoints[size]);
    Target t;
    std::vector<std::uint8_t> gray(static_cast<std::size_t>(p.largest));
    for (auto _ : state) {
        for (const Glyph& g : p.glyphs) {
            FT_Bitmap b {};
            b.width = static_cast<unsigned>(g.width);
            b.rows = static_cast<unsigned>(g.rows);
            b.pitch = g.width;
            b.buffer = gray.data();
            b.pixel_mode = FT_PIXEL_MODE_GRAY;
            b.num_grays = 256;
            std::memset(gray.data(), 0, static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.rows));
            FT_Outline_Get_Bitmap(p.library, const_cast<FT_Outline*>(&g.outline), &b);
            blendBitmap(t, g, b);
        }
        benchmark::ClobberMemory();
    }
    setRate(state, p);
}

std::string nameOf(const char* engine, int size) { return std::string(engine) + "/" + std::to_string(kSizes[size]) + "px"; }

class GlyphRatios : public RatioReporter {
protected:
    void printRatios() override
    {
        std::printf("\nratio = FreeType bitmap and blend time / vuzo time (above 1: vuzo is faster)\n");
        std::printf("         glyph fill   through the glyph cache\n");
        for (int s = 0; s < 3; ++s)
            std::printf("%3d px  %10.3g   %10.3g\n", kSizes[s], find(nameOf("freetype", s)) / find(nameOf("vuzo", s)),
                find(nameOf("freetype", s)) / find(nameOf("cached", s)));
    }
};

} // namespace

int main(int argc, char** argv)
{
    for (int s = 0; s < 3; ++s) {
        benchmark::RegisterBenchmark(nameOf("vuzo", s).c_str(), BM_Vuzo, s)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(nameOf("cached", s).c_str(), BM_Cached, s)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(nameOf("freetype", s).c_str(), BM_FreeType, s)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    GlyphRatios reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

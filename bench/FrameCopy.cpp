/*
 * Times a plain memcpy of one frame per iteration, then turns the iteration count into a megapixel
 * rate.
 */
#include "FrameCopy.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

void setPixelRate(benchmark::State& state, int width, int height)
{
    state.counters["MP/s"] = benchmark::Counter(
        static_cast<double>(width) * height / 1e6 * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

void copyFrame(benchmark::State& state, int width, int height)
{
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    std::vector<std::uint8_t> src(bytes, 0x5A), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        // Makes the compiler treat the copied bytes as read, so the memcpy cannot be dropped as a
        // dead store.
        benchmark::ClobberMemory();
    }
    setPixelRate(state, width, height);
}

// Reads a recording of a tone that two files continue (16-bit little-endian
// stereo PCM at 44.1 kHz, as parec writes it) and tells how the join sounds:
//
//   join_gap RECORDING FIRST_SAMPLES PERIOD
//
// FIRST_SAMPLES is the first file's length in samples, PERIOD the tone's
// period in samples (a whole number: 100 for 441 Hz). Prints the longest quiet
// stretch of the sound from its start to the end of the second file, the
// shift of the wave at the join (samples missing: positive, repeated:
// negative), the largest step between two samples near the join against the
// largest elsewhere (a click), and where the wave stands half a second at a
// time (the sound sink may correct its drift elsewhere).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

std::vector<int> LeftChannel(const char* path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<int> samples;
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        const auto low = std::uint8_t(bytes[i]);
        const auto high = std::uint8_t(bytes[i + 1]);
        samples.push_back(std::int16_t(std::uint16_t(low | (high << 8))));
    }
    return samples;
}

// Where the wave rises through zero within its period, averaged over the
// crossings in [from, to) (each placed between its two samples); NaN when
// there is none. Codec noise moves single crossings by a fraction of a sample.
double PhaseOf(const std::vector<int>& s, std::size_t from, std::size_t to, long period) {
    double x = 0, y = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < s.size(); ++i) {
        if (s[i - 1] >= 0 || s[i] < 0) continue;
        const double at = double(i - 1) + double(s[i - 1]) / double(s[i - 1] - s[i]);
        const double angle = 2 * M_PI * std::fmod(at, double(period)) / double(period);
        x += std::cos(angle);
        y += std::sin(angle);
    }
    if (x == 0 && y == 0) return NAN;
    return std::atan2(y, x) * double(period) / (2 * M_PI);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: join_gap RECORDING FIRST_SAMPLES PERIOD\n");
        return 2;
    }
    const std::vector<int> s = LeftChannel(argv[1]);
    const auto part = std::size_t(std::atol(argv[2]));
    const long period = std::atol(argv[3]);
    constexpr double kRate = 44100.0;
    std::size_t first = 0;
    while (first < s.size() && std::abs(s[first]) < 2000) ++first;
    if (first + 2 * part > s.size()) {
        std::printf("too little sound recorded\n");
        return 1;
    }
    const std::size_t join = first + part;
    const std::size_t end = first + 2 * part - std::size_t(period);

    std::size_t quiet = 0, longest = 0, longestEnd = 0;
    for (std::size_t i = first; i < end; ++i) {
        quiet = std::abs(s[i]) < 100 ? quiet + 1 : 0;
        if (quiet > longest) longest = quiet, longestEnd = i;
    }
    std::printf("longest quiet stretch: %zu samples (%.2f ms), %.3f s into the sound\n", longest,
                double(longest) * 1000.0 / kRate,
                double(longestEnd) / kRate - double(first) / kRate);

    const std::size_t near = std::size_t(0.02 * kRate);
    const std::size_t wide = std::size_t(0.5 * kRate);
    const double before = PhaseOf(s, join - wide, join - near, period);
    const double after = PhaseOf(s, join + near, join + wide, period);
    double shift = std::remainder(after - before, double(period));
    std::printf("wave at the join: %+.1f samples (positive: missing, negative: repeated)\n",
                std::isnan(shift) ? 0.0 : -shift);

    // Sample-to-sample steps: a click stands out from the tone's own steepest.
    int nearStep = 0, elsewhereStep = 0;
    const std::size_t settled = first + std::size_t(0.1 * kRate);  // past the tone's onset
    for (std::size_t i = settled; i < end; ++i) {
        const int step = std::abs(s[i] - s[i - 1]);
        int& largest = i + near > join && i < join + near ? nearStep : elsewhereStep;
        largest = std::max(largest, step);
    }
    std::printf("largest step between samples: %d within 20 ms of the join, %d elsewhere\n",
                nearStep, elsewhereStep);

    // The wave's place, half a second at a time: the sink correcting its drift
    // against the system clock moves it too, away from the join.
    std::printf("wave place by half seconds:");
    for (std::size_t from = first + near; from + wide < end; from += wide)
        std::printf(" %.1f", PhaseOf(s, from, from + wide, period));
    std::printf("\n");
    return 0;
}

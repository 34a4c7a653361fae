#include "output/indexed_picture.h"

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>

namespace zq::report {
namespace {

constexpr std::size_t kMaxColours = 256;

int channel(std::uint32_t colour, int c) { return static_cast<int>((colour >> (16 - 8 * c)) & 0xFF); }

struct ColourCount {
  std::uint32_t colour;
  std::size_t count;
};

// One box of the median cut: a run of colours in `colours`.
struct Box {
  std::size_t begin, end;
  int widest_channel = 0;
  int range = 0;
};

void measure(Box& box, const std::vector<ColourCount>& colours) {
  box.range = -1;
  for (int c = 0; c < 3; ++c) {
    int lo = 255, hi = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) {
      lo = std::min(lo, channel(colours[i].colour, c));
      hi = std::max(hi, channel(colours[i].colour, c));
    }
    if (hi - lo > box.range) {
      box.range = hi - lo;
      box.widest_channel = c;
    }
  }
}

// The colour that stands for a box: its most frequent colour when that holds
// most of the box's pixels (so the flat ground and the ink of a drawing stay
// exact), otherwise the pixel-weighted mean.
std::uint32_t representative(const Box& box, const std::vector<ColourCount>& colours) {
  std::size_t total = 0;
  const ColourCount* top = &colours[box.begin];
  std::array<double, 3> sum{};
  for (std::size_t i = box.begin; i < box.end; ++i) {
    total += colours[i].count;
    if (colours[i].count > top->count) top = &colours[i];
    for (int c = 0; c < 3; ++c) sum[c] += static_cast<double>(channel(colours[i].colour, c)) * colours[i].count;
  }
  if (top->count * 2 >= total) return top->colour;
  std::uint32_t out = 0;
  for (int c = 0; c < 3; ++c)
    out = (out << 8) | static_cast<std::uint32_t>(std::clamp(static_cast<int>(sum[c] / total + 0.5), 0, 255));
  return out;
}

std::vector<std::uint32_t> median_cut(std::vector<ColourCount> colours) {
  std::vector<Box> boxes{{0, colours.size()}};
  measure(boxes[0], colours);
  while (boxes.size() < kMaxColours) {
    // Split the box whose colours spread furthest along one channel.
    auto widest =
        std::max_element(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.range < b.range; });
    if (widest->range <= 0) break;
    Box box = *widest;
    const int c = box.widest_channel;
    std::sort(colours.begin() + static_cast<std::ptrdiff_t>(box.begin),
              colours.begin() + static_cast<std::ptrdiff_t>(box.end),
              [c](const ColourCount& a, const ColourCount& b) { return channel(a.colour, c) < channel(b.colour, c); });
    // Cut at the pixel-weighted median, leaving at least one colour on each side.
    std::size_t total = 0;
    for (std::size_t i = box.begin; i < box.end; ++i) total += colours[i].count;
    std::size_t cut = box.begin + 1, seen = colours[box.begin].count;
    while (cut < box.end - 1 && seen * 2 < total) seen += colours[cut++].count;
    Box low{box.begin, cut}, high{cut, box.end};
    measure(low, colours);
    measure(high, colours);
    *widest = low;
    boxes.push_back(high);
  }
  std::vector<std::uint32_t> palette;
  for (const Box& box : boxes) palette.push_back(representative(box, colours));
  return palette;
}

std::uint8_t nearest(std::uint32_t colour, const std::vector<std::uint32_t>& palette) {
  std::size_t best = 0;
  int best_distance = 1 << 30;
  for (std::size_t i = 0; i < palette.size(); ++i) {
    int d = 0;
    for (int c = 0; c < 3; ++c) {
      const int diff = channel(colour, c) - channel(palette[i], c);
      d += diff * diff;
    }
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace

IndexedPicture index_colours(const PictureImage& picture) {
  IndexedPicture out;
  if (!picture.valid()) return out;
  out.width = picture.width;
  out.height = picture.height;
  const std::size_t count = static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
  std::vector<std::uint32_t> pixels(count);
  std::map<std::uint32_t, std::size_t> histogram;  // ordered, so the palette does not depend on hashing
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* px = picture.rgb.data() + 3 * i;
    pixels[i] = (static_cast<std::uint32_t>(px[0]) << 16) | (static_cast<std::uint32_t>(px[1]) << 8) | px[2];
    ++histogram[pixels[i]];
  }
  std::unordered_map<std::uint32_t, std::uint8_t> index;
  if (histogram.size() <= kMaxColours) {
    for (const auto& [colour, n] : histogram) {
      index[colour] = static_cast<std::uint8_t>(out.palette.size());
      out.palette.push_back(colour);
    }
  } else {
    std::vector<ColourCount> colours;
    for (const auto& [colour, n] : histogram) colours.push_back({colour, n});
    out.palette = median_cut(std::move(colours));
    for (const auto& [colour, n] : histogram) index[colour] = nearest(colour, out.palette);
  }
  out.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) out.pixels[i] = index[pixels[i]];
  return out;
}

std::vector<std::uint8_t> rle8_rows(const IndexedPicture& picture) {
  std::vector<std::uint8_t> out;
  const int w = picture.width;
  for (int row = picture.height - 1; row >= 0; --row) {
    const std::uint8_t* px = picture.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(w);
    int x = 0;
    while (x < w) {
      int run = 1;
      while (x + run < w && run < 255 && px[x + run] == px[x]) ++run;
      if (run >= 2) {
        out.insert(out.end(), {static_cast<std::uint8_t>(run), px[x]});
        x += run;
        continue;
      }
      // Differing pixels up to the next run of three: as one literal when
      // there are at least three of them (the format's shortest), else singly.
      int n = 1;
      while (x + n < w && n < 255 && !(x + n + 2 < w && px[x + n] == px[x + n + 1] && px[x + n] == px[x + n + 2])) ++n;
      if (n < 3) {
        for (int i = 0; i < n; ++i) out.insert(out.end(), {1, px[x + i]});
      } else {
        out.insert(out.end(), {0, static_cast<std::uint8_t>(n)});
        out.insert(out.end(), px + x, px + x + n);
        if (n % 2) out.push_back(0);  // literals keep the stream on 16-bit boundaries
      }
      x += n;
    }
    out.insert(out.end(), {0, static_cast<std::uint8_t>(row == 0 ? 1 : 0)});
  }
  if (picture.height == 0) out.insert(out.end(), {0, 1});
  return out;
}

}  // namespace zq::report

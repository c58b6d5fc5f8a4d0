// Times the report view's row index over a file's lines at a few row widths, as a
// resize or a font change rebuilds it: the whole text at once, fixed pitch.
//
//   vor_bench_rows FILE
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "viewer/report/text_rows.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  const std::string text = content.str();
  for (const std::int64_t width : {40, 90, 200}) {
    const auto start = std::chrono::steady_clock::now();
    vor::viewer::RowIndex index;
    index.Reset({.rowWidth = width, .tabStop = 8, .advance = {}});
    std::string_view rest = text;
    while (!rest.empty()) {
      const std::size_t end = std::min(rest.find('\n'), rest.size());
      index.AppendLine(rest.substr(0, end));
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("width %3lld: %zu lines, %llu rows, %.1f ms\n", static_cast<long long>(width), index.LineCount(),
                static_cast<unsigned long long>(index.RowCount()), took.count());
  }
  return 0;
}

// The rooms of src and what includes what: a source is taken with its header (one unit, "files/output_file"), and a
// unit includes another when its header or its source names that one's header. No unit may include, through others,
// a unit that includes it back, inside a room or between rooms; the file system's room includes base alone, and base
// nothing of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ionomonth {
namespace {

using Graph = std::map<std::string, std::set<std::string>>;

// Every unit of src, with the units that it includes.
Graph include_graph() {
  const std::filesystem::path src = std::filesystem::path(IONOMONTH_SOURCE_DIR) / "src";
  Graph graph;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string unit = entry.path().lexically_relative(src).replace_extension().string();
    std::set<std::string>& included = graph[unit];
    std::ifstream file(entry.path());
    const std::string directive = "#include \"";
    for (std::string line; std::getline(file, line);) {
      if (!line.starts_with(directive)) continue;
      const std::string header = line.substr(directive.size(), line.find('"', directive.size()) - directive.size());
      const std::string other = std::filesystem::path(header).replace_extension().string();
      if (other != unit) included.insert(other);
    }
  }
  return graph;
}

std::string room_of(const std::string& unit) { return unit.substr(0, unit.find('/')); }

// The rooms, each with the rooms that its units include.
Graph room_graph(const Graph& units) {
  Graph rooms;
  for (const auto& [unit, included] : units) {
    std::set<std::string>& room = rooms[room_of(unit)];
    for (const std::string& other : included) {
      if (room_of(other) != room_of(unit)) room.insert(room_of(other));
    }
  }
  return rooms;
}

// A cycle of `graph`, as "a -> b -> a", or "" where there is none.
std::string a_cycle(const Graph& graph) {
  std::map<std::string, int> state;  // 1 while on the path, 2 once done
  std::vector<std::string> path;
  std::string cycle;
  const auto visit = [&](const auto& self, const std::string& node) -> void {
    state[node] = 1;
    path.push_back(node);
    const auto found = graph.find(node);
    for (const std::string& next : found != graph.end() ? found->second : std::set<std::string>{}) {
      if (!cycle.empty()) return;
      if (state[next] == 1) {
        for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at) cycle += *at + " -> ";
        cycle += next;
        return;
      }
      if (state[next] == 0) self(self, next);
    }
    path.pop_back();
    state[node] = 2;
  };
  for (const auto& [node, next] : graph) {
    if (state[node] == 0 && cycle.empty()) visit(visit, node);
  }
  return cycle;
}

TEST(IncludeGraphTest, NoUnitIncludesOneThatIncludesItBack) {
  const Graph units = include_graph();
  ASSERT_GT(units.size(), 50u);  // the folder was found and read
  EXPECT_EQ(a_cycle(units), "");
}

TEST(IncludeGraphTest, NoRoomIncludesOneThatIncludesItBack) {
  const Graph rooms = room_graph(include_graph());
  EXPECT_EQ(a_cycle(rooms), "");
  EXPECT_EQ(rooms.at("base"), std::set<std::string>{});
  EXPECT_EQ(rooms.at("files"), std::set<std::string>{"base"});
}

TEST(IncludeGraphTest, ACycleIsFound) {
  const Graph knot = {{"a/x", {"a/y"}}, {"a/y", {"b/z"}}, {"b/z", {"a/x"}}, {"c/w", {"a/x"}}};
  EXPECT_EQ(a_cycle(knot), "a/x -> a/y -> b/z -> a/x");
  EXPECT_EQ(a_cycle({{"a/x", {"a/y"}}, {"a/y", {}}, {"b/z", {"a/x", "a/y"}}}), "");
  EXPECT_EQ(room_graph(knot).at("a"), std::set<std::string>{"b"});
}

}  // namespace
}  // namespace ionomonth

/*
 * Checks the persistent ControlMap against a std::map model under random edits made through a
 * transient, then checks record equality. Each step edits a transient of the current map and
 * freezes it with persistent(). diff against the old map must then report exactly the ids whose
 * records were added, removed or replaced. Snapshots kept along the way must still read back
 * unchanged at the end.
 */
#include "store/ControlMap.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>

using namespace torvo;

namespace {
// Parent "page" and type "text" are fixed, and the value attribute is added only when non-empty.
// Each call yields a new record pointer.
ControlPtr make(const std::string& id, const std::string& value = "") {
    AttrMap attrs;
    if (!value.empty())
        attrs["value"] = value;
    return std::make_shared<const Control>(id, "page", "text", std::nullopt,
                                           std::vector<std::string>{}, attrs);
}
} // namespace

// Random inserts, replacements and removals against std::map, checking that every earlier
// version stays intact and that diff reports exactly the changed ids.
TEST(ControlMap, BehavesLikeAMapAndKeepsOldVersions) {
    // A fixed seed makes a failing step reproduce.
    std::mt19937 rng(7);
    ControlMap map;
    std::map<std::string, ControlPtr> model;
    std::vector<std::pair<ControlMap, std::map<std::string, ControlPtr>>> versions;
    for (int step = 0; step < 1200; ++step) {
        ControlMap::Transient t = map.transient();
        std::map<std::string, ControlPtr> next = model;
        for (int k = 0; k < 5; ++k) {
            std::string id = "c";
            id += std::to_string(rng() % 1500);
            if (rng() % 3 == 0) {
                // erase must report whether the id was present, just as std::map erasing one entry
                // does.
                EXPECT_EQ(t.erase(id), next.erase(id) == 1);
            } else {
                // A fresh record is made even for an existing id, so the model comparison below
                // counts every set as a change.
                auto c = make(id, std::to_string(step));
                t.set(id, c);
                next[id] = c;
            }
        }
        ControlMap updated = t.persistent();
        std::set<std::string> reported;
        ControlMap::diff(map, updated, [&](const std::string& id) { reported.insert(id); });
        std::set<std::string> expected;
        for (auto& [id, c] : model)
            if (!next.count(id) || next[id] != c)
                expected.insert(id);
        for (auto& [id, c] : next)
            if (!model.count(id))
                expected.insert(id);
        ASSERT_EQ(reported, expected) << "step " << step;
        map = updated;
        model = std::move(next);
        // Steps 0, 150, ..., 1050 give eight snapshots.
        if (step % 150 == 0)
            versions.emplace_back(map, model);
    }
    for (auto& [version, expected] : versions) {
        ASSERT_EQ(version.size(), expected.size());
        for (auto& [id, c] : expected)
            ASSERT_EQ(version.get(id), c);
        std::size_t count = 0;
        version.forEach([&](const std::string& id, const ControlPtr& c) {
            ++count;
            EXPECT_EQ(expected.at(id), c);
        });
        EXPECT_EQ(count, expected.size());
    }
}

TEST(ControlMap, EqualityComparesRecords) {
    // The two maps hold distinct but equal records for x, so equality must compare record
    // contents, not pointers or insertion order.
    ControlMap a = ControlMap().set("x", make("x", "1")).set("y", make("y"));
    ControlMap b = ControlMap().set("y", make("y")).set("x", make("x", "1"));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == b.set("x", make("x", "2")));
    EXPECT_FALSE(a == b.erase("y"));
    EXPECT_TRUE(a.erase("missing").sameAs(a) || a.erase("missing") == a);
}

/*
 * Exercises Store dispatch together with StoreBinding and the TorvoStoreMixin helpers, which
 * convert store state into a view model and call a builder when it changes. Counting converter and
 * builder calls shows which bindings a change reaches. A binding runs both once on creation, then
 * the converter when its inputs may have changed, and the builder only when the new view model
 * differs. The fixture's tree holds a radio group, a hidden child, and a listed child id, ghost,
 * that has no record.
 */
#include "store/Bindings.h"
#include "store/Reducer.h"

#include <gtest/gtest.h>

using namespace torvo;

namespace {

// page ─ g ─ p ─ c1
//               └ c2 (hidden)
const char* kTree = R"({
    "page":{"i":"page","p":"","t":"page","c":["g"]},
    "g":{"i":"g","p":"page","t":"radiogroup","c":["p"]},
    "p":{"i":"p","p":"g","t":"column","c":["c1","c2","ghost"]},
    "c1":{"i":"c1","p":"p","t":"radio","c":[],"value":"1"},
    "c2":{"i":"c2","p":"p","t":"text","c":[],"visible":"false"}})";

// Dereferences the action, so this is only for messages that yield one.
Action action(const std::string& text) {
    ActionReadResult r = readAction(text, {});
    EXPECT_FALSE(r.rejected()) << r.error;
    return *r.action;
}

Action setValue(const std::string& id, const std::string& value) {
    // The value is pasted into the JSON unescaped, so it must not contain quotes.
    return action(R"({"action":"updateControlProps","payload":{"props":[{"i":")" + id +
                  R"(","value":")" + value + R"("}]}})");
}

struct Fixture : ::testing::Test {
    Store store;
    TorvoStoreMixin mixin{store};

    Fixture() {
        store.dispatch(action(
            std::string(
                R"({"action":"registerWebClient","payload":{"appInactive":false,"session":{"id":"s","controls":)") +
            kTree + "}}}"));
    }

    // A ControlViewModel binding that counts conversions and builds.
    struct Counted {
        int converted = 0;
        int built = 0;
        // Owned by Counted, so the raw pointer its callbacks capture never outlives the counters.
        std::unique_ptr<StoreBinding<std::optional<ControlViewModel>>> binding;
    };
    std::unique_ptr<Counted> bindControl(const std::string& id) {
        auto c = std::make_unique<Counted>();
        Counted* raw = c.get();
        c->binding = std::make_unique<StoreBinding<std::optional<ControlViewModel>>>(
            store,
            [raw, id](const Store& s) {
                ++raw->converted;
                return ControlViewModel::fromStore(s, id);
            },
            [raw](const std::optional<ControlViewModel>&) { ++raw->built; });
        return c;
    }
};

} // namespace

TEST_F(Fixture, ControlBindingsRebuildOnlyForTheirControlAndChildren) {
    auto page = bindControl("page");
    auto group = bindControl("g");
    auto parent = bindControl("p");
    auto child = bindControl("c1");
    // Hidden c2 still counts here; only ghost, which has no record, is dropped.
    EXPECT_EQ(parent->binding->viewModel()->children.size(), 2u); // "ghost" is absent: skipped

    store.dispatch(setValue("c1", "2"));
    // Counts include the build on creation, so 2 means one rebuild.
    EXPECT_EQ(child->built, 2);
    EXPECT_EQ(parent->built, 2);    // holds c1's record
    EXPECT_EQ(group->built, 1);     // grandparent: not rebuilt...
    EXPECT_EQ(group->converted, 1); // ...and not even evaluated
    EXPECT_EQ(page->converted, 1);

    // A replaced but equal record is evaluated and dropped by the distinct check.
    store.dispatch(setValue("c1", "2"));
    EXPECT_EQ(child->built, 2);

    // The absent child appearing rebuilds the parent (it is linked through the parent's list).
    store.dispatch(action(R"({"action":"addPageControls","payload":{"controls":[
        {"i":"z","p":"g","t":"text","c":[]},
        {"i":"ghost","p":"p","t":"text","c":[]}],"trimIDs":[]}})"));
    // Giving ghost a record adds a third child view to p.
    EXPECT_EQ(parent->built, 3);
    EXPECT_EQ(parent->binding->viewModel()->children.size(), 3u);

    // Removal: the binding of the removed control sees none.
    store.dispatch(action(R"({"action":"removeControl","payload":{"ids":["c1"]}})"));
    EXPECT_FALSE(child->binding->viewModel().has_value());
    EXPECT_EQ(parent->binding->viewModel()->control->childIds,
              (std::vector<std::string>{"c2", "ghost"}));
}

TEST_F(Fixture, WithControlsIgnoresChangesWhileAnIdIsAbsent) {
    std::vector<std::size_t> sizes;
    // The builder runs only while every listed id is present.
    auto binding = mixin.withControls({"c1", "c2"}, [&](const ControlsViewModel& vm) {
        sizes.push_back(vm.controlViews.size());
    });
    store.dispatch(action(R"({"action":"removeControl","payload":{"ids":["c2"]}})"));
    // c1's change while c2 is absent does not build either.
    store.dispatch(setValue("c1", "9"));
    EXPECT_EQ(sizes, std::vector<std::size_t>{2}); // no partial list
    store.dispatch(action(R"({"action":"addPageControls","payload":{"controls":[
        {"i":"c2","p":"p","t":"text","c":[]}],"trimIDs":[]}})"));
    // Once c2 is back, one build sees both, with the value c1 was given while c2 was gone.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 2}));
    EXPECT_EQ(binding->viewModel().controlViews[0].control->attrString("value", ""), "9");
}

TEST_F(Fixture, TreeAncestorAndPlatform) {
    int treeBuilds = 0;
    // Built from g: its one child p holds only c1, since hidden c2 and recordless ghost are
    // skipped.
    auto tree = mixin.withControlTree(store.state().controls.get("g"),
                                      [&](const ControlTreeViewModel&) { ++treeBuilds; });
    ASSERT_EQ(tree->viewModel().children.size(), 1u);
    EXPECT_EQ(tree->viewModel().children[0].children.size(), 1u); // hidden c2 skipped
    store.dispatch(setValue("c1", "deep"));
    // A change two levels down still rebuilds the tree.
    EXPECT_EQ(treeBuilds, 2);
    EXPECT_EQ(tree->viewModel().children[0].children[0].control->attrString("value", ""), "deep");

    // The type is matched without regard to case, so RadioGroup finds the radiogroup g.
    auto ancestor = mixin.withControlAncestor("c1", "RadioGroup", {});
    EXPECT_EQ(ancestor->viewModel().ancestor->id, "g");
    EXPECT_FALSE(ControlAncestorViewModel::fromStore(store, "c2", "tabs").ancestor);
    // The search starts above the control, so page is not its own page ancestor.
    EXPECT_FALSE(ControlAncestorViewModel::fromStore(store, "page", "page").ancestor);

    std::vector<TargetPlatform> platforms;
    auto platform =
        mixin.withPagePlatform([&](const TargetPlatform& p) { platforms.push_back(p); });
    store.dispatch(setValue("page", "x")); // unrelated page change: same platform, no build
    // The text IOS maps to iOS, while the unknown amiga falls back to the host platform; each
    // differs from the last, so both build.
    store.dispatch(action(
        R"({"action":"updateControlProps","payload":{"props":[{"i":"page","platform":"IOS"}]}})"));
    store.dispatch(action(
        R"({"action":"updateControlProps","payload":{"props":[{"i":"page","platform":"amiga"}]}})"));
    EXPECT_EQ(platforms,
              (std::vector<TargetPlatform>{hostPlatform(), TargetPlatform::iOS, hostPlatform()}));
}

TEST_F(Fixture, PageViewModelsFollowTheirFields) {
    int media = 0, size = 0, args = 0;
    auto mediaBinding = std::make_unique<StoreBinding<PageMediaViewModel>>(
        store, [](const Store& s) { return PageMediaViewModel::fromStore(s); },
        [&](const PageMediaViewModel&) { ++media; });
    // Builds once on creation and once for the size change below.
    auto sizeBinding = mixin.withPageSize([&](const PageSizeViewModel& vm) {
        ++size;
        EXPECT_EQ(vm.breakpoints->at("md"), 768);
    });
    auto argsBinding = mixin.withPageArgs([&](const PageArgsModel&) { ++args; });

    PageMediaData m;
    m.padding.top = 5;
    store.dispatch(PageMediaChangeAction{m, nullptr});
    EXPECT_EQ(media, 1); // media alone does not change the view model
    // A size change does reach the media view model, but not the page args one.
    store.dispatch(PageSizeChangeAction{{300, 200}, std::nullopt, nullptr});
    EXPECT_EQ(media, 2);
    EXPECT_EQ(size, 2);
    EXPECT_EQ(args, 1);
    // A page load changes the args view model.
    store.dispatch(PageLoadAction{"tcp://localhost:1", "/a"});
    EXPECT_EQ(args, 2);
}

TEST_F(Fixture, DispatchFromABuilderIsQueuedAndRemovedBindingsAreSkipped) {
    std::vector<std::string> order;
    std::unique_ptr<Counted> second;
    auto first = std::make_unique<StoreBinding<std::optional<ControlViewModel>>>(
        store, [](const Store& s) { return ControlViewModel::fromStore(s, "c1"); },
        [&](const std::optional<ControlViewModel>& vm) {
            if (!vm || vm->control->attrString("value", "") != "go")
                return;
            order.push_back("builder start");
            // Dispatched while a build is in progress; the store is expected to queue it and apply
            // it after the current change.
            store.dispatch(setValue("c1", "from builder"));
            order.push_back("builder end");
            second.reset(); // a rebuild drops a younger binding that is also due
        });
    second = bindControl("c2");
    std::vector<std::string> changed;
    auto handle = store.subscribe([&](const StoreChange& change) {
        for (const auto& id : change.changedControlIds)
            changed.push_back(id);
    });
    store.dispatch(action(R"({"action":"updateControlProps","payload":{"props":[
        {"i":"c1","value":"go"},{"i":"c2","value":"go"}]}})"));
    EXPECT_EQ(order, (std::vector<std::string>{"builder start", "builder end"}));
    EXPECT_EQ(store.state().controls.get("c1")->attrString("value", ""), "from builder");
    std::sort(changed.begin(), changed.end());
    // c1 appears twice, once from the outer update and once from the queued one made by the
    // builder.
    EXPECT_EQ(changed, (std::vector<std::string>{"c1", "c1", "c2"}));
    // Only first is left, because second was reset inside the builder and its pending rebuild
    // skipped.
    EXPECT_EQ(store.bindingCount(), 1u);
    store.unsubscribe(handle);
}

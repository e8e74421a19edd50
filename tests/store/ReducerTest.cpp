/*
 * Drives appReducer through readAction, the same parser the session uses. Wire JSON becomes an
 * action, which is folded into an AppState whose control tree, attributes and flags are then
 * checked. Fakes for the server, window and page services record each call, so tests can assert
 * exactly what the reducer sent out. Tree edits must leave the previous state readable and share
 * untouched records. A tree action that fails anywhere must return the state unchanged without
 * running removal callbacks, and malformed messages must be rejected before any reduction.
 */
#include "store/Reducer.h"

#include <gtest/gtest.h>

using namespace torvo;

namespace {

// Records every call instead of talking to a server; handlers maps control ids to the method
// handlers used by invokeMethod.
struct FakeServer : TorvoServerInterface {
    std::vector<RegisterWebClientRequest> registrations;
    std::vector<std::string> connects;
    int reRegistrations = 0;
    std::vector<std::pair<std::string, StringMap>> updates;
    std::vector<PageEventFromWebRequest> events;
    std::map<std::string, MethodHandler> handlers;

    void registerWebClient(const RegisterWebClientRequest& d) override {
        registrations.push_back(d);
    }
    void connect(const std::string& address) override { connects.push_back(address); }
    void registerWebClientInternal() override { ++reRegistrations; }
    void updateControlState(const std::string& id, const StringMap& props, bool client,
                            bool server) override {
        // Updates from the reducer are expected to go to the server only, never back to the
        // client.
        EXPECT_FALSE(client);
        EXPECT_TRUE(server);
        updates.emplace_back(id, props);
    }
    void sendPageEvent(const std::string& target, const std::string& name,
                       const std::string& data) override {
        events.push_back({target, name, data});
    }
    // Ids without an installed handler get an empty MethodHandler, and invokeMethod then leaves
    // the call unanswered.
    MethodHandler methodHandler(const std::string& controlId) const override {
        auto it = handlers.find(controlId);
        return it == handlers.end() ? MethodHandler() : it->second;
    }
};

struct FakeWindow : WindowInterface {
    WindowMediaData data;
    int toFront = 0;
    void getWindowMediaData(std::function<void(const WindowMediaData&)> done) override {
        done(data);
    }
    void windowToFront() override { ++toFront; }
};

struct FakeServices : PageServicesInterface {
    std::vector<std::string> calls;
    // Only getClipboard answers, with "clip"; any other method is recorded and never replied to.
    void invokePageMethod(const std::string& name, const StringMap&, MethodReply reply) override {
        calls.push_back(name);
        if (name == "getClipboard")
            reply("clip", std::nullopt);
    }
    void invokeClientStorage(const std::string& methodId, const std::string& operation,
                             const StringMap& args, TorvoServerInterface&) override {
        // Recorded as "storage <methodId> <operation> <key>"; args.at throws if the call carries
        // no key.
        calls.push_back("storage " + methodId + " " + operation + " " + args.at("key"));
    }
};

// A state after registration holding the tree given as wire JSON.
AppState loadedState(const char* controls) {
    // The session id s1 set here is what the failing-action test expects to survive.
    ActionReadResult r = readAction(
        std::string(
            R"({"action":"registerWebClient","payload":{"appInactive":false,"session":{"id":"s1","controls":)") +
            controls + "}}}",
        {});
    EXPECT_FALSE(r.rejected()) << r.error;
    return appReducer(AppState::initial(), *r.action);
}

// page ─ a ─ a1 ─ a11
//      │    └ a2
//      └ b
const char* kTree = R"({
    "page":{"i":"page","p":"","t":"page","c":["a","b"]},
    "a":{"i":"a","p":"page","t":"column","c":["a1","a2"]},
    "a1":{"i":"a1","p":"a","t":"row","c":["a11"]},
    "a11":{"i":"a11","p":"a1","t":"text","c":[],"value":"x"},
    "a2":{"i":"a2","p":"a","t":"text","c":[],"value":"a"},
    "b":{"i":"b","p":"page","t":"text","c":[]}})";

AppState apply(const AppState& state, const std::string& message, const ActionContext& ctx = {}) {
    ActionReadResult r = readAction(message, ctx);
    EXPECT_FALSE(r.rejected()) << message << ": " << r.error;
    // A message that is accepted but yields no action leaves the state as it was.
    return r.action ? appReducer(state, *r.action) : state;
}

std::vector<std::string> children(const AppState& s, const std::string& id) {
    // Dereferences without a check, so the id must be present in the state.
    return s.controls.get(id)->childIds;
}

using Ids = std::vector<std::string>;

} // namespace

TEST(Reducer, AddPageControlsLinksUpdatesAndInserts) {
    AppState s = loadedState(kTree);
    // New child with its own child, an existing control updated, "at" = 0.
    AppState t = apply(s, R"({"action":"addPageControls","payload":{"controls":[
        {"i":"c","p":"page","t":"container","c":["c1"],"at":"0"},
        {"i":"c1","p":"c","t":"text","c":[]},
        {"i":"a","p":"page","t":"column","c":[],"spacing":"4"}],"trimIDs":["b"]}})");
    // "at":"0" puts c before a, and trimming drops b from both page's list and the map.
    EXPECT_EQ(children(t, "page"), (Ids{"c", "a"}));
    EXPECT_EQ(children(t, "c"), Ids{"c1"});
    EXPECT_TRUE(t.controls.contains("c1"));
    EXPECT_EQ(children(t, "a"), (Ids{"a1", "a2"})); // update keeps its children
    EXPECT_EQ(t.controls.get("a")->attrString("spacing", ""), "4");
    EXPECT_FALSE(t.controls.contains("b")); // trimmed
    // The old state is intact.
    EXPECT_EQ(children(s, "page"), (Ids{"a", "b"}));
    EXPECT_FALSE(s.controls.contains("c"));

    // Empty list: nothing changes.
    AppState e = apply(s, R"({"action":"addPageControls","payload":{"controls":[],"trimIDs":[]}})");
    // sameAs means the very same map, not just an equal one.
    EXPECT_TRUE(e.controls.sameAs(s.controls));
}

TEST(Reducer, UpdateOfExistingControlKeepsClientState) {
    AppState s = loadedState(kTree);
    // localState is mutated through the shared record, so the replacement below must carry it over
    // from the old record.
    s.controls.get("b")->localState()["open"] = true;
    AppState t = apply(s, R"({"action":"addPageControls","payload":{"controls":[
        {"i":"b","p":"page","t":"text","c":[],"value":"new"}],"trimIDs":[]}})");
    EXPECT_EQ(children(t, "page"), (Ids{"a", "b"}));
    EXPECT_EQ(t.controls.get("b")->localState().at("open"), QVariant(true));
}

TEST(Reducer, RemoveCleanAndCallbacks) {
    AppState s = loadedState(kTree);
    std::vector<std::string> ran;
    for (const char* id : {"a", "a1", "a11", "a2", "b"})
        s.controls.get(id)->addRemovalCallback([&ran, id] { ran.push_back(id); });

    // Removing a takes its whole subtree, so a11 is already gone by the time its own listed id is
    // reached.
    AppState r = apply(s, R"({"action":"removeControl","payload":{"ids":["a","a11"]}})");
    EXPECT_EQ(children(r, "page"), Ids{"b"});
    for (const char* id : {"a", "a1", "a11", "a2"})
        EXPECT_FALSE(r.controls.contains(id)) << id;
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (Ids{"a", "a1", "a11", "a2"})); // once each; a11 listed again is skipped

    ran.clear();
    // Run on the original s: cleaning keeps a1 itself but drops its descendants, firing only their
    // callbacks.
    AppState c = apply(s, R"({"action":"cleanControl","payload":{"ids":["a1"]}})");
    EXPECT_TRUE(c.controls.contains("a1"));
    EXPECT_TRUE(children(c, "a1").empty());
    EXPECT_FALSE(c.controls.contains("a11"));
    EXPECT_EQ(ran, Ids{"a11"});

    ran.clear();
    // With remove false, the listed control keeps its place and only its children are replaced by
    // the new ones.
    AppState rp = apply(s, R"({"action":"replacePageControls","payload":{"ids":["a"],"remove":false,
        "controls":[{"i":"n","p":"a","t":"text","c":[]}]}})");
    EXPECT_EQ(children(rp, "a"), Ids{"n"});
    EXPECT_FALSE(rp.controls.contains("a2"));
    // With remove true, b itself is replaced, and b2 takes its position in page's list.
    AppState rr = apply(s, R"({"action":"replacePageControls","payload":{"ids":["b"],"remove":true,
        "controls":[{"i":"b2","p":"page","t":"text","c":[]}]}})");
    EXPECT_EQ(children(rr, "page"), (Ids{"a", "b2"}));
}

TEST(Reducer, FailingTreeActionKeepsStateAndRunsNoCallback) {
    AppState s = loadedState(kTree);
    int ran = 0;
    s.controls.get("a")->addRemovalCallback([&] { ++ran; });
    // Each of these fails at some step. The cases are an unknown id to remove or clean, an unknown
    // parent, an at of 3 or -1 for a page with two children, and an unknown trim id. The rest are
    // a batch whose second step fails after a valid removal, and a registration with no session.
    // None may change the controls or the session id.
    const char* failing[] = {
        R"({"action":"removeControl","payload":{"ids":["a","missing"]}})",
        R"({"action":"cleanControl","payload":{"ids":["missing"]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"nowhere","t":"text","c":[]}],"trimIDs":[]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"page","t":"text","c":[],"at":"3"}],"trimIDs":[]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"page","t":"text","c":[],"at":"-1"}],"trimIDs":[]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"page","t":"text","c":[]}],"trimIDs":["a","zz"]}})",
        R"({"action":"pageControlsBatch","payload":[{"action":"removeControl","payload":{"ids":["a"]}},
            {"action":"cleanControl","payload":{"ids":["gone"]}}]})",
        R"({"action":"registerWebClient","payload":{"appInactive":false}})",
    };
    for (const char* m : failing) {
        AppState t = apply(s, m);
        EXPECT_TRUE(t.controls.sameAs(s.controls)) << m;
        EXPECT_EQ(t.sessionId, "s1") << m;
    }
    // Removal callbacks run only when the whole action succeeds, so a's callback never fires.
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(children(s, "page"), (Ids{"a", "b"}));
}

// Malformed messages are rejected by the same path the session uses, before any state change.
TEST(Reducer, BadInputTableIsRejected) {
    // In order: empty and truncated text, an unknown action, a numeric attribute, and a control
    // without i, without t, or with c not a list. Then a null prop value, props as an object,
    // replacePageControls without remove, a session control missing fields, a numeric methodId,
    // and a batch carrying a numeric prop.
    const char* bad[] = {
        "",
        "{",
        R"({"action":"nope","payload":{}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"page","t":"text","c":[],"width":100}],"trimIDs":[]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"p":"page","t":"text","c":[]}],"trimIDs":[]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"page","c":[]}],"trimIDs":[]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"x","p":"page","t":"text","c":"y"}],"trimIDs":[]}})",
        R"({"action":"updateControlProps","payload":{"props":[{"i":"a","value":null}]}})",
        R"({"action":"updateControlProps","payload":{"props":{"i":"a"}}})",
        R"({"action":"replacePageControls","payload":{"ids":["a"],"controls":[]}})",
        R"({"action":"registerWebClient","payload":{"session":{"id":"s","controls":{"page":{"i":"page"}}},"appInactive":false}})",
        R"({"action":"invokeMethod","payload":{"methodId":1,"methodName":"f","controlId":""}})",
        R"({"action":"pageControlsBatch","payload":[{"action":"updateControlProps","payload":{"props":[{"i":"a","v":1}]}}]})",
    };
    for (const char* m : bad) {
        ActionReadResult r = readAction(m, {});
        EXPECT_TRUE(r.rejected()) << m;
        EXPECT_FALSE(r.action) << m;
    }
    // A received page event is accepted and does nothing.
    ActionReadResult e = readAction(
        R"({"action":"pageEventFromWeb","payload":{"eventTarget":"a","eventName":"click","eventData":""}})",
        {});
    EXPECT_FALSE(e.rejected());
    EXPECT_FALSE(e.action);
}

TEST(Reducer, PropsChangeAndAppend) {
    AppState s = loadedState(kTree);
    AppState t = apply(s, R"({"action":"updateControlProps","payload":{"props":[
        {"i":"a11","value":""},{"i":"b","Color":"red"},{"i":"ghost","value":"z"}]}})");
    // Setting value to "" removes the attribute, so attrString gives no value.
    EXPECT_FALSE(t.controls.get("a11")->attrString("value"));
    // Written as Color and read as color, so attribute names are matched without regard to case.
    EXPECT_EQ(t.controls.get("b")->attrString("color", ""), "red");
    // An update for an id with no record is ignored and creates nothing.
    EXPECT_FALSE(t.controls.contains("ghost"));
    EXPECT_TRUE(t.controls.get("a") == s.controls.get("a")); // untouched records are shared

    AppState u = apply(s, R"({"action":"appendControlProps","payload":{"props":[
        {"i":"a2","value":"b"},{"i":"b","value":"b"}]}})");
    // Append concatenates onto the existing value a to give ab; b had no value, so it just gets b.
    EXPECT_EQ(u.controls.get("a2")->attrString("value", ""), "ab");
    EXPECT_EQ(u.controls.get("b")->attrString("value", ""), "b");
}

TEST(Reducer, BatchGivesOneStateAndSkipsOtherActions) {
    AppState s = loadedState(kTree);
    // The batch's steps apply in order to one state, so n exists by the time its value is set. The
    // sessionCrashed step is skipped, which keeps error empty.
    AppState t = apply(s, R"({"action":"pageControlsBatch","payload":[
        {"action":"addPageControls","payload":{"controls":[{"i":"n","p":"b","t":"text","c":[]}],"trimIDs":[]}},
        {"action":"updateControlProps","payload":{"props":[{"i":"n","value":"1"}]}},
        {"action":"sessionCrashed","payload":{"message":"ignored"}},
        {"action":"cleanControl","payload":{"ids":["a1"]}},
        {"action":"removeControl","payload":{"ids":["a2"]}}]})");
    EXPECT_EQ(children(t, "b"), Ids{"n"});
    EXPECT_EQ(t.controls.get("n")->attrString("value", ""), "1");
    EXPECT_TRUE(children(t, "a1").empty());
    // Cleaning a1 empties its list, and removing a2 drops it from a's list, leaving a1 alone.
    EXPECT_EQ(children(t, "a"), Ids{"a1"});
    EXPECT_EQ(t.error, "");
}

TEST(Reducer, CyclesNeverLoop) {
    // y lists both x and itself as children, a cycle through x.
    AppState s = loadedState(R"({
        "page":{"i":"page","p":"","t":"page","c":["x"]},
        "x":{"i":"x","p":"page","t":"row","c":["y"]},
        "y":{"i":"y","p":"x","t":"row","c":["x","y"]}})");
    // The walk stops at ids already seen, so neither x nor y is listed again.
    EXPECT_EQ(getAllDescendantIds(s.controls, "x"), (Ids{"y"}));
    // Cleaning y removes its children, and those include its own parent x.
    AppState c = apply(s, R"({"action":"cleanControl","payload":{"ids":["y"]}})");
    EXPECT_FALSE(c.controls.contains("x"));
    AppState r = apply(s, R"({"action":"removeControl","payload":{"ids":["x"]}})");
    EXPECT_EQ(children(r, "page"), Ids{});
    // Removing x takes y with it and leaves only page.
    EXPECT_EQ(r.controls.size(), 1u);
}

TEST(Reducer, RoutesRegisterOnceThenBufferThenSend) {
    FakeServer server;
    FakeWindow window;
    window.data.width = 1024;
    window.data.top = 10.5;
    // Registration waits for a route; the address given here is what is later passed to connect.
    AppState s = appReducer(AppState::initial(),
                            PageLoadAction{"tcp://localhost:8550/app/sub/x/", "/assets"});
    // While loading, the size is stored but nothing is sent to the server.
    s = appReducer(s, PageSizeChangeAction{{800, 600}, std::nullopt, &server});
    EXPECT_TRUE(s.isRegistered);
    EXPECT_EQ(s.size, (PageSize{800, 600}));
    EXPECT_TRUE(server.updates.empty() && server.events.empty()); // still loading: nothing sent

    // The first route triggers the single registration. Numbers go out as text, so 800 becomes
    // 800.0 and 10.5 stays 10.5, while the unset window height is sent empty.
    s = appReducer(s, SetPageRouteAction{"/", &server, &window});
    ASSERT_EQ(server.registrations.size(), 1u);
    const RegisterWebClientRequest& reg = server.registrations[0];
    EXPECT_EQ(reg.pageName, "app/sub");
    EXPECT_EQ(reg.pageRoute, "/");
    EXPECT_EQ(reg.pageWidth, "800.0");
    EXPECT_EQ(reg.windowWidth, "1024.0");
    EXPECT_EQ(reg.windowTop, "10.5");
    EXPECT_EQ(reg.windowHeight, "");
    EXPECT_EQ(reg.platform, std::string(hostPlatformName()));
    EXPECT_EQ(reg.platformBrightness, "light");
    EXPECT_EQ(Json::parse(reg.media), PageMediaData().toJson());
    EXPECT_EQ(server.connects, Ids{"tcp://localhost:8550/app/sub/x/"});
    EXPECT_EQ(s.controls.get("page")->attrString("route", ""), "/");

    // A route set before the server answers is buffered in deepLinkingRoute; it is neither sent
    // nor causes a second registration.
    s = appReducer(s, SetPageRouteAction{"/settings", &server, &window});
    EXPECT_EQ(s.deepLinkingRoute, "/settings");
    EXPECT_EQ(server.registrations.size(), 1u);
    EXPECT_TRUE(server.events.empty());

    ActionReadResult reg2 = readAction(
        R"({"action":"registerWebClient","payload":{"appInactive":false,"session":{"id":"s9","controls":{"page":{"i":"page","p":"","t":"page","c":[]}}}}})",
        {&server, nullptr, nullptr});
    // The registration answer ends loading and takes the new session id. It also flushes the
    // buffered route as a route_change event plus a route update on page.
    s = appReducer(s, *reg2.action);
    EXPECT_FALSE(s.isLoading);
    EXPECT_EQ(s.sessionId, "s9");
    EXPECT_EQ(s.deepLinkingRoute, "");
    ASSERT_EQ(server.events.size(), 1u);
    EXPECT_EQ(server.events[0], (PageEventFromWebRequest{"page", "route_change", "/settings"}));
    EXPECT_EQ(server.updates.at(0),
              (std::pair<std::string, StringMap>{"page", {{"route", "/settings"}}}));

    // Once registered, each route change goes out at once as an event.
    s = appReducer(s, SetPageRouteAction{"/about", &server, &window});
    EXPECT_EQ(server.events.back(), (PageEventFromWebRequest{"page", "route_change", "/about"}));
    EXPECT_EQ(server.registrations.size(), 1u);
}

TEST(Reducer, PageActionsWriteThePageAndReport) {
    FakeServer server;
    AppState s = loadedState(R"({"page":{"i":"page","p":"","t":"page","c":[]}})");
    WindowMediaData w;
    w.width = 1280;
    w.isMaximized = true;
    // A size change with window data writes the page attributes and sends them as one update of
    // ten props. It also reports a resized event carrying width and height.
    s = appReducer(s, PageSizeChangeAction{{640.5, 480}, w, &server});
    ControlPtr page = s.controls.get("page");
    EXPECT_EQ(page->attrString("width", ""), "640.5");
    EXPECT_EQ(page->attrString("windowWidth", ""), "1280.0");
    EXPECT_EQ(page->attrString("windowmaximized", ""), "true");
    EXPECT_FALSE(page->attrString("windowtop")); // "" removes
    ASSERT_EQ(server.updates.size(), 1u);
    EXPECT_EQ(server.updates[0].second.size(), 10u);
    // w has no top, so windowtop is sent as "", which removes the attribute.
    EXPECT_EQ(server.updates[0].second.at("windowtop"), "");
    EXPECT_EQ(server.events.at(0).eventName, "resized");
    EXPECT_EQ(Json::parse(server.events.at(0).eventData),
              (Json{{"width", 640.5}, {"height", 480.0}}));

    PageMediaData media;
    media.viewInsets.bottom = 300;
    // A media change stores the data, writes it to page as JSON text and sends the same text in a
    // mediaChange event.
    s = appReducer(s, PageMediaChangeAction{media, &server});
    EXPECT_EQ(s.media, media);
    EXPECT_EQ(s.controls.get("page")->attrString("media", ""), media.toJsonText());
    EXPECT_EQ(server.events.back(),
              (PageEventFromWebRequest{"page", "mediaChange", media.toJsonText()}));

    s = appReducer(s, PageBrightnessChangeAction{Brightness::dark, &server});
    EXPECT_EQ(s.displayBrightness, Brightness::dark);
    EXPECT_EQ(s.controls.get("page")->attrString("platformBrightness", ""), "dark");
    EXPECT_EQ(server.events.back().eventData, "dark");

    // A window event sends its name as event data and an update of eight props, two fewer than a
    // size change.
    s = appReducer(s, WindowEventAction{"focus", w, &server});
    EXPECT_EQ(server.events.back(), (PageEventFromWebRequest{"page", "window_event", "focus"}));
    EXPECT_EQ(server.updates.back().second.size(), 8u);
}

TEST(Reducer, SessionLifecycle) {
    FakeServer server;
    AppState s = loadedState(kTree);
    // Reconnecting marks the state loading and records the delay.
    s = appReducer(s, PageReconnectingAction{200});
    EXPECT_TRUE(s.isLoading);
    EXPECT_EQ(s.reconnectDelayMs, 200);
    // A registration answer carrying an error keeps loading, shows the error and resets the delay
    // to 0.
    s = appReducer(s, RegisterWebClientAction{{std::nullopt, true, "Not allowed"}, &server});
    EXPECT_EQ(s.error, "Not allowed");
    EXPECT_TRUE(s.isLoading);
    EXPECT_EQ(s.reconnectDelayMs, 0);
    // Becoming active re-registers through the server and clears the error.
    s = appReducer(s, AppBecomeActiveAction{&server});
    EXPECT_EQ(server.reRegistrations, 1);
    EXPECT_EQ(s.error, "");
    s = appReducer(s, SessionCrashedAction{{"boom"}});
    EXPECT_EQ(s.error, "boom");
    // Becoming inactive returns to loading and clears the earlier crash message.
    s = appReducer(s, AppBecomeInactiveAction{{"bye"}});
    EXPECT_TRUE(s.isLoading);
    EXPECT_EQ(s.error, "");
}

TEST(Reducer, InvokeMethodReachesHandlersAndServices) {
    FakeServer server;
    FakeWindow window;
    FakeServices services;
    ActionContext ctx{&server, &window, &services};
    AppState s = loadedState(kTree);
    MethodReply pending;
    // The handler for a answers nothing, fails at once with its x argument, or keeps reply to
    // answer later.
    server.handlers["a"] = [&](const std::string& name, const StringMap& args, MethodReply reply) {
        if (name == "nothing")
            reply(std::nullopt, std::nullopt);
        else if (name == "fail")
            reply(std::nullopt, "bad " + args.at("x"));
        else
            pending = reply; // answers later
    };
    // args is spliced in after controlId, so it carries the quoted id plus an optional arguments
    // field.
    auto invoke = [&](const std::string& id, const std::string& name, const std::string& args) {
        AppState t = apply(s,
                           R"({"action":"invokeMethod","payload":{"methodId":")" + id +
                               R"(","methodName":")" + name + R"(","controlId":)" + args + "}}",
                           ctx);
        EXPECT_TRUE(t.controls.sameAs(s.controls));
    };
    // Every result arrives as an invoke_method_result page event whose data is the JSON result.
    auto lastResult = [&] {
        EXPECT_EQ(server.events.back().eventName, "invoke_method_result");
        return InvokeMethodResult::fromJson(Json::parse(server.events.back().eventData));
    };
    invoke("1", "nothing", R"("a")");
    // An empty result is sent as the text null.
    EXPECT_EQ(lastResult(), (InvokeMethodResult{"1", "null", std::nullopt}));
    invoke("2", "fail", R"("a","arguments":{"x":"y"})");
    EXPECT_EQ(lastResult(), (InvokeMethodResult{"2", std::nullopt, "bad y"}));
    invoke("3", "later", R"("a")");
    std::size_t sent = server.events.size();
    // The deferred reply sends exactly one event when it is finally called.
    pending("42", std::nullopt);
    EXPECT_EQ(server.events.size(), sent + 1);
    EXPECT_EQ(lastResult(), (InvokeMethodResult{"3", "42", std::nullopt}));
    // A control without a handler gets no answer, so no event is added.
    invoke("4", "x", R"("nobody")");
    EXPECT_EQ(server.events.size(), sent + 1);

    // An empty controlId routes to the page. getClipboard goes to the page services, windowToFront
    // to the window, and clientStorage: methods to invokeClientStorage with the method id and
    // operation.
    invoke("5", "getClipboard", R"("")");
    EXPECT_EQ(lastResult(), (InvokeMethodResult{"5", "clip", std::nullopt}));
    invoke("6", "windowToFront", R"("")");
    EXPECT_EQ(window.toFront, 1);
    invoke("7", "clientStorage:get", R"("","arguments":{"key":"k"})");
    invoke("8", "unknownMethod", R"("")");
    // unknownMethod is not passed to the page services.
    EXPECT_EQ(services.calls, (Ids{"getClipboard", "storage 7 get k"}));
}
